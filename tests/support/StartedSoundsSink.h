#pragma once

#include <string>
#include <vector>

#include "engine/platform/AudioSink.h"

namespace testing_support {

// An audio sink that plays nothing and remembers every sound started, by its path under the
// resource root's "sounds/" (the name the game asked for), so tests can say what was heard.
class StartedSoundsSink : public engine::AudioSink {
 public:
  explicit StartedSoundsSink(std::vector<std::string>* started) : _started(started) {}
  void start(int, const std::string& fullPath, bool, float) override {
    const std::string marker = "/sounds/";
    const size_t at = fullPath.rfind(marker);
    _started->push_back(at == std::string::npos ? fullPath : fullPath.substr(at + marker.size()));
  }
  void stop(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, float) override {}

 private:
  std::vector<std::string>* _started;
};

}  // namespace testing_support
