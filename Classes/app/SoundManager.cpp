#include "app/SoundManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Singletons.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using engine::AudioEngine;

std::string SoundManager::_backgroundMusicFileName;
float SoundManager::_backgroundMusicVolume = 1.0f;
int SoundManager::backgroundMusicId = -1;

namespace {

SoundManager* sharedSoundManager = nullptr;
constexpr int kDelayedEffectInstanceLimit = 32;

// The audio engine's reset starts its ids again, so a kept music id would name the next effect.
const engine::StateReset kForgetTheMusic([] {
  SoundManager::_backgroundMusicFileName.clear();
  SoundManager::_backgroundMusicVolume = 1.0f;
  SoundManager::backgroundMusicId = -1;
});

}  // namespace

int SoundManager::playEffect(std::string file, float volume, bool loop) {
  return AudioEngine::play2d(file, loop, volume);
}

void SoundManager::playButtonClick() {
  AudioEngine::play2d("click.mp3", false, 1.0f);
}

void SoundManager::stopEffect(int id) {
  AudioEngine::stop(id);
}

void SoundManager::stopAllEffects() {
  AudioEngine::stopAll();
}

void SoundManager::preloadEffect(std::string file) {
  AudioEngine::preload(file, [](bool) {});
}

void SoundManager::unloadEffect(std::string file) {
  AudioEngine::uncache(file);
}

void SoundManager::playBackgroundMusic(std::string file, float volume) {
  _backgroundMusicFileName = file;
  _backgroundMusicVolume = volume;
  AudioEngine::stop(backgroundMusicId);
  backgroundMusicId = AudioEngine::play2d(file, true, volume);
}

void SoundManager::restartBackgroundMusic() {
  if (_backgroundMusicFileName.empty()) return;
  playBackgroundMusic(_backgroundMusicFileName, _backgroundMusicVolume);
}

void SoundManager::pauseBackgroundMusic() {
  AudioEngine::pause(backgroundMusicId);
}

void SoundManager::resumeBackgroundMusic() {
  AudioEngine::resume(backgroundMusicId);
}

void SoundManager::stopBackgroundMusic() {
  _backgroundMusicFileName = "";
  AudioEngine::stop(backgroundMusicId);
  backgroundMusicId = -1;
}

void SoundManager::setBackgroundMusicVolume(float volume) {
  AudioEngine::setVolume(backgroundMusicId, volume);
}

float SoundManager::getBackgroundMusicVolume() {
  return _backgroundMusicVolume;
}

bool SoundManager::isBackgroundMusicPlaying() {
  return AudioEngine::getCurrentTime(backgroundMusicId) != 0;
}

void SoundManager::endSession() {
  _backgroundMusicFileName = "";
  AudioEngine::stop(backgroundMusicId);
  backgroundMusicId = -1;
  AudioEngine::stopAll();
}

SoundManager::SoundManager() : delayNode(engine::Node::create()) {
  delayNode->retain();
  AudioEngine::setMaxAudioInstance(kDelayedEffectInstanceLimit);
}

SoundManager::~SoundManager() {
  delayNode->release();
}

SoundManager* SoundManager::getInstance() {
  if (sharedSoundManager == nullptr) {
    sharedSoundManager = new SoundManager();
    engine::registerSingletonReset([] {
      delete sharedSoundManager;
      sharedSoundManager = nullptr;
    });
  }
  return sharedSoundManager;
}

void SoundManager::playEffectAfterDelay(std::string file, float delay, float volume, bool loop) {
  auto* play =
      engine::CallFunc::create([file, loop, volume] { AudioEngine::play2d(file, loop, volume); });
  auto* sequence = engine::Sequence::create(engine::DelayTime::create(delay), play, nullptr);
  SoundManager* instance = getInstance();
  sequence->setTag(static_cast<int>(instance->delayedEffectTags.size()));
  instance->delayedEffectTags.push_back(sequence->getTag());
  // delayNode never enters a scene, where its actions would wait for ever: the sequence is
  // handed to the action manager as a running action of that node.
  engine::Director::getInstance()->getActionManager()->addAction(sequence, instance->delayNode,
                                                                 false);
}
