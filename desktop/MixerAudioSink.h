#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/platform/AudioSink.h"

// Plays the audio engine's instances through SDL_mixer, one mixer channel per instance. Preload
// hints are decoded on a worker thread, so preloading the app's sounds never holds up a frame; a
// sound started before its decode finished is decoded on the spot.
class MixerAudioSink : public engine::AudioSink {
 public:
  // Opens the mixer (SDL's audio subsystem must be initialised); null when it cannot.
  static std::unique_ptr<MixerAudioSink> open();
  ~MixerAudioSink() override;

  void start(int id, const std::string& fullPath, bool loop, float volume) override;
  void stop(int id) override;
  void pause(int id) override;
  void resume(int id) override;
  void setVolume(int id, float volume) override;
  void preload(const std::string& fullPath) override;
  void uncache(const std::string& fullPath) override;

  // Blocks until every queued preload is decoded (tests and benchmarks).
  void waitForPreloads();
  size_t decodedCount();

 private:
  MixerAudioSink();
  // The decoded sound (the cache's, decoding it now if needed); null when it cannot be decoded.
  Mix_Chunk* chunk(const std::string& fullPath);
  void decodeLoop();
  // The channel of a live instance, or -1.
  int channelOf(int id) const;

  std::mutex _mutex;  // guards _chunks, _queue and _stopping
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::unordered_map<std::string, Mix_Chunk*> _chunks;  // null: cannot be decoded
  std::deque<std::string> _queue;
  bool _decoding = false;
  bool _stopping = false;
  std::thread _worker;

  // Main thread only.
  std::map<int, int> _channelById;
  std::map<int, int> _idByChannel;
};
