/*
 * Keeps a cache of decoded sounds by path and plays them on mixer channels chosen by SDL_mixer.
 * preload() queues paths for a worker thread that fills the cache, while start() takes a sound
 * from the cache or decodes it itself. The cache, the queue and the worker's flags are shared
 * under one mutex, which is released during a decode. Two maps tie instance ids to channels in
 * both directions and must be changed together.
 */
#include "MixerAudioSink.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace {

constexpr int kChannels = 32;  // above the audio engine's instance limit

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The negated test also sends NaN to 0, and
// values above 1 are capped.
int mixerVolume(float volume) {
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioSink> MixerAudioSink::open() {
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::logError("audio: cannot open the mixer: %s", Mix_GetError());
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<MixerAudioSink>(new MixerAudioSink());
}

// The thread starts during construction; the mutex, queue and flags it uses are declared before
// _worker and so already exist.
MixerAudioSink::MixerAudioSink() : _worker([this] { decodeLoop(); }) {}

MixerAudioSink::~MixerAudioSink() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
    _queue.clear();
  }
  _wake.notify_all();
  // The worker is joined before the chunks are freed, as it could still be adding one. Channels
  // are halted next, so that none plays a freed chunk, and the mixer closes last.
  _worker.join();
  Mix_HaltChannel(-1);
  for (auto& entry : _chunks)
    if (entry.second) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
}

void MixerAudioSink::decodeLoop() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
    if (_stopping) return;
    std::string path = std::move(_queue.front());
    _queue.pop_front();
    // A path queued twice, or decoded by chunk() in the meantime, is not decoded again.
    if (!_chunks.count(path)) {
      _decoding = true;
      lock.unlock();
      Mix_Chunk* decoded = Mix_LoadWAV(path.c_str());
      lock.lock();
      _decoding = false;
      // While the lock was released chunk() may have cached the same path. The first entry stays,
      // since a channel may be playing it, and the duplicate is freed.
      if (!_chunks.emplace(path, decoded).second && decoded) Mix_FreeChunk(decoded);
    }
    if (_queue.empty()) _idle.notify_all();
  }
}

void MixerAudioSink::preload(const std::string& fullPath) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_chunks.count(fullPath)) return;
    _queue.push_back(fullPath);
  }
  _wake.notify_one();
}

void MixerAudioSink::waitForPreloads() {
  std::unique_lock<std::mutex> lock(_mutex);
  // An empty queue is not enough: the last path leaves it before its decode begins, and _decoding
  // covers that gap.
  _idle.wait(lock, [this] { return _stopping || (_queue.empty() && !_decoding); });
}

size_t MixerAudioSink::decodedCount() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _chunks.size();
}

Mix_Chunk* MixerAudioSink::chunk(const std::string& fullPath) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _chunks.find(fullPath);
    if (cached != _chunks.end()) return cached->second;
  }
  // Decoded without the lock, so the worker can go on. A failure is cached as null, so later
  // starts return quietly instead of decoding again.
  Mix_Chunk* decoded = Mix_LoadWAV(fullPath.c_str());
  if (!decoded) engine::logError("audio: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
  std::lock_guard<std::mutex> lock(_mutex);
  auto inserted = _chunks.emplace(fullPath, decoded);
  if (!inserted.second && decoded) Mix_FreeChunk(decoded);  // the worker was faster
  return inserted.first->second;
}

int MixerAudioSink::channelOf(int id) const {
  auto it = _channelById.find(id);
  return it == _channelById.end() ? -1 : it->second;
}

void MixerAudioSink::start(int id, const std::string& fullPath, bool loop, float volume) {
  Mix_Chunk* sound = chunk(fullPath);
  if (!sound) return;
  // -1 as the channel asks for a free one; -1 as the loop count repeats until halted, and 0 plays
  // once.
  int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  if (channel < 0) {
    engine::logError("audio: no free channel for %s", fullPath.c_str());
    return;
  }
  // A channel freed by a sound that ended on its own may still name its old instance.
  auto previous = _idByChannel.find(channel);
  if (previous != _idByChannel.end()) _channelById.erase(previous->second);
  _channelById[id] = channel;
  _idByChannel[channel] = id;
  Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudioSink::stop(int id) {
  int channel = channelOf(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  _channelById.erase(id);
  _idByChannel.erase(channel);
}

void MixerAudioSink::pause(int id) {
  int channel = channelOf(id);
  if (channel >= 0) Mix_Pause(channel);
}

void MixerAudioSink::resume(int id) {
  int channel = channelOf(id);
  if (channel >= 0) Mix_Resume(channel);
}

void MixerAudioSink::setVolume(int id, float volume) {
  int channel = channelOf(id);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudioSink::uncache(const std::string& fullPath) {
  Mix_Chunk* sound = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _chunks.find(fullPath);
    if (cached == _chunks.end()) return;
    sound = cached->second;
    // Removing the entry first means a later start() decodes the file afresh, also after a cached
    // failure.
    _chunks.erase(cached);
  }
  if (!sound) return;
  // A chunk must not be freed while a channel plays it.
  for (int channel = 0; channel < kChannels; ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound) Mix_HaltChannel(channel);
  Mix_FreeChunk(sound);
}
