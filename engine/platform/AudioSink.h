#pragma once

#include <string>

namespace engine {

// Where the audio engine's instances actually sound. The engine keeps the model (positions,
// states, the instance limit) and tells the sink what changed; headless there is no sink at all,
// the desktop host installs one that plays through its mixer.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void start(int id, const std::string& fullPath, bool loop, float volume) = 0;
  virtual void stop(int id) = 0;
  virtual void pause(int id) = 0;
  virtual void resume(int id) = 0;
  virtual void setVolume(int id, float volume) = 0;
  // Cache hints; a sink may decode ahead of time or drop decoded data.
  virtual void preload(const std::string& fullPath) {}
  virtual void uncache(const std::string& fullPath) {}
};

}  // namespace engine
