/*
 * Models playing sounds as positions that advance with time, and mirrors starts, stops, pauses and
 * volumes to an optional sink. All state sits in one Impl, made on first use and hooked to the
 * scheduler, whose per-frame call runs step. play2d resolves the file, takes its duration from the
 * cache and adds an instance; step moves the positions and hands one-shots that reached their
 * duration to Impl::finish. preload only queues the duration check, which step works off before it
 * advances the sounds.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Mp3Header.h"
#include "engine/platform/WavHeader.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// The duration in seconds of a WAV or MP3 file's bytes, or a negative value when neither
// parser recognises them.
double durationOf(const std::vector<unsigned char>& bytes) {
  if (auto wav = parseWavHeader(bytes.data(), bytes.size())) return wav->durationSeconds;
  if (auto mp3 = parseMp3Header(bytes.data(), bytes.size())) return mp3->durationSeconds;
  return -1.0;
}

}  // namespace

// The engine's whole state. It is also the key of the scheduler entry, so the two are set up and
// taken down together.
class AudioEngine::Impl {
 public:
  // One started sound. It stays in the map, paused or not, until it ends or is stopped, and holds
  // its slot for that long.
  struct Instance {
    std::string filePath;  // as the caller gave it (finish callbacks get this)
    bool loop = false;
    float volume = 1.0f;
    double position = 0;
    double duration = 0;
    AudioState state = AudioState::PLAYING;
    bool pausedByBackground = false;
    uint64_t startFrame = 0;  // the scheduler's frame when it started: it advances after it
    FinishCallback onFinish;
  };

  // Full path -> duration (negative: cannot be decoded).
  std::unordered_map<std::string, double> durations;
  std::map<int, Instance> instances;  // ordered: a stable order for every walk
  struct PendingPreload {
    std::string fullPath;  // "" when no search path has the file
    std::function<void(bool)> callback;
  };
  std::deque<PendingPreload> pendingPreloads;
  // Null when there is no output; the model then runs the same without it.
  std::unique_ptr<AudioSink> sink;
  // Counts up and is not reused while this Impl lives, so an old id cannot reach a newer sound.
  // After end() the ids start at 0 again.
  int nextId = 0;
  int maxInstances = kDefaultMaxInstances;

  Instance* find(int id) {
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : &it->second;
  }

  // The cached duration of a file, reading its header on first use.
  double durationFor(const std::string& fullPath) {
    auto cached = durations.find(fullPath);
    if (cached != durations.end()) return cached->second;
    double seconds = durationOf(FileUtils::getInstance()->getDataFromFile(fullPath));
    // Negative results are cached too, so a file that cannot be decoded is not read again until it
    // is uncached.
    durations.emplace(fullPath, seconds);
    return seconds;
  }

  // Ends a one-shot. The instance is moved out and erased before its callback runs, so the
  // callback finds the slot free and may start another sound. An id that an earlier callback has
  // already stopped is skipped.
  void finish(int id) {
    auto it = instances.find(id);
    if (it == instances.end()) return;
    Instance done = std::move(it->second);
    instances.erase(it);
    if (sink) sink->stop(id);
    if (done.onFinish) done.onFinish(id, done.filePath);
  }
};

AudioEngine::Impl* AudioEngine::s_impl = nullptr;

// Creates the state on first use, so even a plain getter installs the per-frame step.
AudioEngine::Impl& AudioEngine::impl() {
  if (!s_impl) {
    // The scheduler first, so that it outlives the engine's per-frame step.
    Scheduler* scheduler = Scheduler::getInstance();
    s_impl = new Impl();
    registerSingletonReset(&AudioEngine::end);
    scheduler->scheduleUpdate(s_impl, Scheduler::PRIORITY_SYSTEM, false,
                              [](float dt) { AudioEngine::step(dt, true); });
  }
  return *s_impl;
}

// Unschedules first, as the scheduler entry is keyed by the pointer deleted below. Finish
// callbacks do not run. A later call builds a fresh state through impl(), without the old sink or
// instance limit.
void AudioEngine::end() {
  if (!s_impl) return;
  if (Scheduler* scheduler = Scheduler::peekInstance()) scheduler->unscheduleUpdate(s_impl);
  if (s_impl->sink) {
    for (const auto& entry : s_impl->instances)
      s_impl->sink->stop(entry.first);
  }
  delete s_impl;
  s_impl = nullptr;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
  Impl& e = impl();
  // Paused instances count as well: with the default limit of 24, the 25th sound is refused until
  // one of the others ends or is stopped.
  if (static_cast<int>(e.instances.size()) >= e.maxInstances) {
    log("AudioEngine: instance limit %d reached, not playing %s", e.maxInstances, filePath.c_str());
    return INVALID_AUDIO_ID;
  }
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
  if (fullPath.empty()) {
    log("AudioEngine: no file %s", filePath.c_str());
    return INVALID_AUDIO_ID;
  }
  double duration = e.durationFor(fullPath);
  if (duration < 0) {
    logError("AudioEngine: cannot decode %s", fullPath.c_str());
    return INVALID_AUDIO_ID;
  }
  int id = e.nextId++;
  // The id is new, so this adds an instance with the defaults: PLAYING, at position 0.
  Impl::Instance& instance = e.instances[id];
  instance.filePath = filePath;
  instance.loop = loop;
  instance.volume = std::clamp(volume, 0.0f, 1.0f);
  instance.duration = duration;
  instance.startFrame = Scheduler::getInstance()->getFrameIndex();
  if (e.sink) e.sink->start(id, fullPath, loop, instance.volume);
  return id;
}

void AudioEngine::stop(int audioId) {
  Impl& e = impl();
  // erase returns 0 for an unknown id, so the sink hears only of sounds that existed. The finish
  // callback goes with the instance and does not run.
  if (e.instances.erase(audioId) && e.sink) e.sink->stop(audioId);
}

void AudioEngine::stopAll() {
  Impl& e = impl();
  // The map is emptied before the sink is told; clear() is needed because a moved-from map has no
  // guaranteed content.
  auto stopped = std::move(e.instances);
  e.instances.clear();
  if (e.sink) {
    for (const auto& entry : stopped)
      e.sink->stop(entry.first);
  }
}

void AudioEngine::pause(int audioId) {
  Impl& e = impl();
  Impl::Instance* instance = e.find(audioId);
  if (!instance || instance->state != AudioState::PLAYING) return;
  instance->state = AudioState::PAUSED;
  // An explicit pause is not undone by enterForeground, so the flag is cleared; enterBackground
  // sets it again after calling this.
  instance->pausedByBackground = false;
  if (e.sink) e.sink->pause(audioId);
}

void AudioEngine::pauseAll() {
  // pause() changes fields but neither adds nor erases entries, so the walk stays valid.
  for (const auto& entry : impl().instances)
    pause(entry.first);
}

void AudioEngine::resume(int audioId) {
  Impl& e = impl();
  Impl::Instance* instance = e.find(audioId);
  if (!instance || instance->state != AudioState::PAUSED) return;
  instance->state = AudioState::PLAYING;
  instance->pausedByBackground = false;
  if (e.sink) e.sink->resume(audioId);
}

// Resumes sounds paused for the background too, and clears their flag.
void AudioEngine::resumeAll() {
  for (const auto& entry : impl().instances)
    resume(entry.first);
}

void AudioEngine::setVolume(int audioId, float volume) {
  Impl& e = impl();
  Impl::Instance* instance = e.find(audioId);
  if (!instance) return;
  // Values outside the range are clamped, 1.5 to 1.0 for example, and the sink gets the clamped
  // value.
  instance->volume = std::clamp(volume, 0.0f, 1.0f);
  if (e.sink) e.sink->setVolume(audioId, instance->volume);
}

float AudioEngine::getVolume(int audioId) {
  Impl::Instance* instance = impl().find(audioId);
  return instance ? instance->volume : 1.0f;
}

void AudioEngine::setLoop(int audioId, bool loop) {
  // step reads the flag when the position reaches the duration, so a change before then decides
  // whether the sound wraps or ends.
  if (Impl::Instance* instance = impl().find(audioId)) instance->loop = loop;
}

bool AudioEngine::isLoop(int audioId) {
  Impl::Instance* instance = impl().find(audioId);
  return instance && instance->loop;
}

float AudioEngine::getCurrentTime(int audioId) {
  Impl::Instance* instance = impl().find(audioId);
  return instance ? static_cast<float>(instance->position) : 0.0f;
}

bool AudioEngine::setCurrentTime(int audioId, float seconds) {
  Impl::Instance* instance = impl().find(audioId);
  // Both ends of the range are allowed. A one-shot set exactly to its duration ends in the next
  // step that advances it.
  if (!instance || seconds < 0 || seconds > instance->duration) return false;
  instance->position = seconds;
  return true;
}

float AudioEngine::getDuration(int audioId) {
  Impl::Instance* instance = impl().find(audioId);
  return instance ? static_cast<float>(instance->duration) : TIME_UNKNOWN;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
  Impl::Instance* instance = impl().find(audioId);
  // An ended sound is gone from the map, so it reports ERROR just like an id that never existed.
  return instance ? instance->state : AudioState::ERROR;
}

void AudioEngine::setFinishCallback(int audioId, const FinishCallback& callback) {
  if (Impl::Instance* instance = impl().find(audioId)) instance->onFinish = callback;
}

int AudioEngine::getMaxAudioInstance() {
  return impl().maxInstances;
}

bool AudioEngine::setMaxAudioInstance(int maxInstances) {
  if (maxInstances <= 0) return false;
  // Lowering the limit stops nothing; play2d refuses new sounds until the count falls below it.
  impl().maxInstances = maxInstances;
  return true;
}

int AudioEngine::getPlayingAudioCount() {
  // Counts paused instances as well, the same number that play2d compares with the limit.
  return static_cast<int>(impl().instances.size());
}

void AudioEngine::preload(const std::string& filePath, std::function<void(bool)> callback) {
  Impl& e = impl();
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
  if (!fullPath.empty() && e.sink) e.sink->preload(fullPath);
  // A missing file is queued as well, so its callback gets false from step and not from inside
  // this call.
  e.pendingPreloads.push_back({std::move(fullPath), std::move(callback)});
}

void AudioEngine::uncache(const std::string& filePath) {
  Impl& e = impl();
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
  // Instances already started keep their own copy of the duration; the next play or preload reads
  // the header again.
  e.durations.erase(fullPath);
  if (e.sink && !fullPath.empty()) e.sink->uncache(fullPath);
}

void AudioEngine::uncacheAll() {
  Impl& e = impl();
  if (e.sink) {
    for (const auto& entry : e.durations)
      e.sink->uncache(entry.first);
  }
  e.durations.clear();
}

void AudioEngine::enterBackground() {
  Impl& e = impl();
  for (auto& entry : e.instances) {
    if (entry.second.state != AudioState::PLAYING) continue;
    pause(entry.first);
    // Must follow pause(), which clears the flag. Sounds that were already paused are skipped
    // above and so stay paused on return.
    entry.second.pausedByBackground = true;
  }
}

void AudioEngine::enterForeground() {
  Impl& e = impl();
  for (auto& entry : e.instances) {
    if (entry.second.pausedByBackground) resume(entry.first);
  }
}

void AudioEngine::update(float dt) {
  step(dt, false);
}

// Preload checks come first, then the positions, then the finish callbacks. The flag tells the
// scheduler's step, which leaves out sounds started in the current frame, from a step by hand,
// which advances them too.
void AudioEngine::step(float dt, bool skipStartedThisFrame) {
  Impl& e = impl();
  const uint64_t frame = Scheduler::getInstance()->getFrameIndex();
  // Preload checks first: their callbacks may start sounds, which then count from this frame's
  // end. A callback may preload again; that request waits for the next update.
  for (size_t n = std::min<size_t>(e.pendingPreloads.size(), kPreloadChecksPerFrame); n > 0; --n) {
    Impl::PendingPreload next = std::move(e.pendingPreloads.front());
    e.pendingPreloads.pop_front();
    // This also fills the duration cache, so a later play2d of the file need not read it. With 40
    // requests waiting, 32 are checked in this step and 8 in the next.
    bool ok = !next.fullPath.empty() && e.durationFor(next.fullPath) >= 0;
    if (next.callback) next.callback(ok);
  }

  std::vector<int> ended;
  for (auto& [id, instance] : e.instances) {
    if (instance.state != AudioState::PLAYING) continue;
    // A sound started at frame index 7 is skipped by a step that reads 7 and advances in one that
    // reads 8.
    if (skipStartedThisFrame && instance.startFrame >= frame) continue;
    instance.position += dt;
    if (instance.position < instance.duration) continue;
    if (instance.loop) {
      // Keeps the overshoot, so the loop stays in time: 1.9 s plus a dt of 0.25 in a 2 s loop
      // gives 0.15. A zero duration would make fmod return NaN.
      instance.position =
          instance.duration > 0 ? std::fmod(instance.position, instance.duration) : 0;
    } else {
      ended.push_back(id);
    }
  }
  // Finish callbacks may play or stop sounds; they run after the walk.
  for (int id : ended)
    e.finish(id);
}

// The previous sink is destroyed. Running instances are not started on the new one, so install it
// before the first play2d.
void AudioEngine::setSink(std::unique_ptr<AudioSink> sink) {
  impl().sink = std::move(sink);
}

}  // namespace engine
