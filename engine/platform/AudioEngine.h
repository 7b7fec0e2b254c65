#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AudioSink.h"

namespace engine {

// Sound effects and music by file. The engine is a deterministic model: an instance's position
// advances with each frame's dt while it plays, a one-shot ends when it reaches its duration
// (its slot is freed and its finish callback runs), a loop wraps. Durations are read from the
// file's WAV or MP3 header. The scheduler steps the model once per frame (update); an instance
// started during a frame (or between frames) first advances in the next frame. Output goes to
// the installed AudioSink, if any. Ids of ended or unknown instances are ignored by every call.
class AudioEngine {
 public:
  enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
  static constexpr int INVALID_AUDIO_ID = -1;
  static constexpr float TIME_UNKNOWN = -1.0f;
  static constexpr int kDefaultMaxInstances = 24;

  using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

  // The new instance's id, or INVALID_AUDIO_ID when the file is missing or cannot be decoded,
  // or the instance limit is reached.
  static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
  static void stop(int audioId);
  static void stopAll();
  static void pause(int audioId);
  static void pauseAll();
  static void resume(int audioId);
  static void resumeAll();

  static void setVolume(int audioId, float volume);
  static float getVolume(int audioId);
  static void setLoop(int audioId, bool loop);
  static bool isLoop(int audioId);
  // 0 for an id that is not playing or paused.
  static float getCurrentTime(int audioId);
  static bool setCurrentTime(int audioId, float seconds);
  // TIME_UNKNOWN for an unknown id.
  static float getDuration(int audioId);
  static AudioState getState(int audioId);
  static void setFinishCallback(int audioId, const FinishCallback& callback);

  static int getMaxAudioInstance();
  static bool setMaxAudioInstance(int maxInstances);
  static int getPlayingAudioCount();

  // Finds the file and hands it to the sink now; its header is read into the duration cache
  // in a later update, at most kPreloadChecksPerFrame files an update in request order, so a
  // burst of preloads never stalls one frame. The callback (success or not) runs on the main
  // thread in the update that checked the file: the next one for a burst of up to that size.
  static constexpr int kPreloadChecksPerFrame = 32;
  static void preload(const std::string& filePath, std::function<void(bool)> callback = nullptr);
  static void uncache(const std::string& filePath);
  static void uncacheAll();

  // Pauses every playing instance / resumes the ones that enterBackground paused.
  static void enterBackground();
  static void enterForeground();

  // Steps the model by hand by `dt`: every playing instance advances, however recently started.
  // (The scheduler's own per-frame step keeps the next-frame rule above.)
  static void update(float dt);

  static void setSink(std::unique_ptr<AudioSink> sink);
  // Stops everything and forgets all state (the singleton reset).
  static void end();

 private:
  class Impl;
  static Impl& impl();
  static void step(float dt, bool skipStartedThisFrame);
  static Impl* s_impl;
};

}  // namespace engine
