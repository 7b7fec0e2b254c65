/*
 * Models playback as a state machine stepped by update(). play() reads the duration from the file,
 * later frames add their time to the position, and reaching the duration finishes the run. State
 * changes only queue events; update() delivers them, so the listener is not called from inside
 * play(), pause() or stop().
 */
#include "engine/platform/VideoPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Mp4Header.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace ui {
namespace {

uint64_t currentFrame() {
  return Scheduler::getInstance()->getFrameIndex();
}

}  // namespace

VideoPlayer* VideoPlayer::create() {
  return createAutoreleased<VideoPlayer>();
}

bool VideoPlayer::init() {
  if (!Node::init()) return false;
  scheduleUpdate();
  return true;
}

void VideoPlayer::setFileName(const std::string& fileName) {
  if (fileName == _fileName) return;
  _fileName = fileName;
  _duration = 0;
  if (_state != State::Idle) stop();
}

bool VideoPlayer::open() {
  std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(_fileName);
  auto header = parseMp4Header(bytes.data(), bytes.size());
  if (!header) {
    logError("VideoPlayer: cannot open %s", _fileName.c_str());
    return false;
  }
  _duration = header->durationSeconds;
  return true;
}

void VideoPlayer::play() {
  if (_state == State::Playing) return;
  if (_state == State::Paused) {
    resume();
    return;
  }
  _position = 0;
  _startFrame = currentFrame();
  if (!open()) {
    // Nothing to show: report the end at once, so whoever waits for it goes on.
    _state = State::Finished;
    queue(EventType::COMPLETED);
    return;
  }
  _state = State::Playing;
  queue(EventType::PLAYING);
}

void VideoPlayer::onEnter() {
  _inLifecycle = true;
  Node::onEnter();
  _inLifecycle = false;
}

void VideoPlayer::onExit() {
  _inLifecycle = true;
  Node::onExit();
  _inLifecycle = false;
}

void VideoPlayer::pause() {
  if (_inLifecycle) {
    Node::pause();
    return;
  }
  if (_state != State::Playing) return;
  _state = State::Paused;
  queue(EventType::PAUSED);
}

void VideoPlayer::resume() {
  if (_inLifecycle) {
    Node::resume();
    return;
  }
  if (_state != State::Paused) return;
  _state = State::Playing;
  _startFrame = currentFrame();
  queue(EventType::PLAYING);
}

void VideoPlayer::stop() {
  if (_state == State::Idle || _state == State::Stopped) return;
  _state = State::Stopped;
  _position = 0;
  // Clearing the queue cannot reach a batch that deliverEvents() has already taken out; the new
  // generation ends that one. STOPPED is queued afterwards, so it survives both.
  ++_generation;
  _events.clear();
  queue(EventType::STOPPED);
}

void VideoPlayer::cleanup() {
  _events.clear();
  ++_generation;
  _state = State::Stopped;
  // Unlike stop(), this queues no event, and dropping the listener releases what it captured.
  _listener = nullptr;
  Node::cleanup();
}

void VideoPlayer::deliverEvents() {
  if (_events.empty()) return;
  RefPtr<VideoPlayer> keepAlive(this);  // the listener may remove the player
  std::vector<EventType> batch;
  // Events queued by the listener go into the emptied queue and wait for the next delivery, so the
  // loop's vector does not change.
  batch.swap(_events);
  unsigned generation = _generation;
  for (EventType event : batch) {
    if (_generation != generation) return;  // stopped or cleaned up by an earlier event
    // The copy keeps the function alive if the listener replaces itself during the call.
    ccVideoPlayerCallback listener = _listener;
    if (listener) listener(this, event);
  }
}

void VideoPlayer::update(float dt) {
  deliverEvents();
  // Played in frame 7, the video first advances in frame 8, whatever the order of updates within
  // frame 7.
  if (_state != State::Playing || currentFrame() <= _startFrame) return;
  _position += dt;
  if (_position < _duration) return;
  // At 0.95 of 1.0 seconds, a step of 0.1 ends at 1.0, not 1.05.
  _position = _duration;
  _state = State::Finished;
  queue(EventType::COMPLETED);
  deliverEvents();
}

}  // namespace ui
}  // namespace engine
