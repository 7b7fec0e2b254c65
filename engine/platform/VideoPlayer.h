#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
namespace ui {

// Plays a video file as a node. Headless there is no picture: the player models playback time
// (the duration comes from the file's MP4 movie header, time advances with the frames while it
// plays and is on stage) and reports its events to one listener on the main thread, at the
// start of its next frame step. A file that cannot be opened reports COMPLETED in the next
// frame. After stop() the only event still to come is STOPPED; a player removed with cleanup
// sends nothing more.
class VideoPlayer : public Node {
 public:
  enum class EventType { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
  enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
  using ccVideoPlayerCallback = std::function<void(Ref* sender, EventType event)>;

  static VideoPlayer* create();
  bool init() override;

  void setFileName(const std::string& fileName);
  const std::string& getFileName() const { return _fileName; }

  // From the start when stopped or finished; from where it was when paused.
  void play();
  // Playback pause and resume (the node's own pause and resume on entering and leaving the
  // stage go to the node: a player off stage simply does not advance).
  void pause() override;
  void resume() override;
  void stop();
  bool isPlaying() const { return _state == State::Playing; }

  // Seconds; the duration is 0 until a file has been opened.
  float getCurrentTime() const { return static_cast<float>(_position); }
  float getDuration() const { return static_cast<float>(_duration); }

  void setKeepAspectRatioEnabled(bool enabled) { _keepAspectRatio = enabled; }
  bool isKeepAspectRatioEnabled() const { return _keepAspectRatio; }
  void setFullScreenEnabled(bool enabled) { _fullScreen = enabled; }
  bool isFullScreenEnabled() const { return _fullScreen; }

  // Widget state, kept for the host's picture (the player takes no touches headless).
  void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
  bool isTouchEnabled() const { return _touchEnabled; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  void setHighlighted(bool highlighted) { _highlighted = highlighted; }
  bool isHighlighted() const { return _highlighted; }
  void setBright(bool bright) { _bright = bright; }
  bool isBright() const { return _bright; }
  void setBrightStyle(BrightStyle style) { _brightStyle = style; }
  BrightStyle getBrightStyle() const { return _brightStyle; }

  // The one listener; a new one replaces it.
  void addEventListener(const ccVideoPlayerCallback& callback) { _listener = callback; }

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 private:
  enum class State { Idle, Playing, Paused, Stopped, Finished };

  bool open();
  void queue(EventType event) { _events.push_back(event); }
  void deliverEvents();

  std::string _fileName;
  State _state = State::Idle;
  double _position = 0;
  double _duration = 0;
  uint64_t _startFrame = 0;  // the scheduler frame in which playback (re)started
  unsigned _generation = 0;  // bumped by stop(): events of an earlier run are dropped
  std::vector<EventType> _events;
  bool _inLifecycle = false;  // inside onEnter/onExit: pause and resume are the node's
  ccVideoPlayerCallback _listener;

  bool _keepAspectRatio = false;
  bool _fullScreen = false;
  bool _touchEnabled = false;
  bool _enabled = true;
  bool _highlighted = false;
  bool _bright = true;
  BrightStyle _brightStyle = BrightStyle::NORMAL;
};

}  // namespace ui
}  // namespace engine
