#include "characters/BaseCharacter.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "characters/CharacterSkeletonScale.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singletons.h"
#include "engine/scene/Director.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

const char* const kSkeletonFile = "spine/Heroes.json";
const char* const kAtlasFile = "spine/Heroes.atlas";
constexpr float kFullVolume = 1.0f;

bool isDanceOrSleep(AnimationType type) {
  return type == ANIM_DANCE || type == ANIM_SLEEP;
}

}  // namespace

std::function<void()> BaseCharacter::callback;

namespace {

const engine::StateReset kForgetTheCallback([] { BaseCharacter::callback = nullptr; });

}  // namespace

BaseCharacter::~BaseCharacter() {
  stopAllSounds();
  // Nothing that outlives us may call back into this character: a pending delayed sound, or a
  // skeleton still held by a running action.
  if (soundDelayNode) soundDelayNode->stopAllActions();
  if (spine) spine->setCompleteListener(nullptr);
}

BaseCharacter* BaseCharacter::create() {
  return engine::createAutoreleased<BaseCharacter>();
}

BaseCharacter* BaseCharacter::createCharacter() {
  return create();
}

bool BaseCharacter::init() {
  if (!Node::init()) return false;
  engine::log("BaseCharacter: character created");

  spine = getSpine();
  if (!spine) return false;
  addChild(spine);
  setAnimationSet();
  mixAnimations();
  spine->setCompleteListener(
      [this](skeleton::TrackEntry* entry) { onSpineAnimationCompleted(entry); });

  soundDelayNode = engine::Node::create();
  addChild(soundDelayNode);
  scheduleUpdate();
  return true;
}

skeleton::SkeletonAnimation* BaseCharacter::getSpine() {
  const float scale = characterSkeletonScale(engine::Director::getInstance()->getVisibleSize());
  // A missing or broken skeleton file loads as an empty skeleton, logged by the runtime, so the
  // character still works without a picture.
  auto* node = skeleton::SkeletonAnimation::createWithJsonFile(kSkeletonFile, kAtlasFile, scale);
  if (!node) return nullptr;
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const std::string skin = classname();
  if (!node->setSkin(skin)) {
    engine::log("BaseCharacter: skin %s not found in %s", skin.c_str(), kSkeletonFile);
  }
  return node;
}

void BaseCharacter::setAnimationSet() {}

std::string BaseCharacter::classname() {
  return "";
}

void BaseCharacter::fillSharedAnimationSet() {
  const std::string folder = classname();
  // Each list is replaced as a whole, so a second fill leaves the same table.
  for (auto& [type, entries] : characterAnimationTable(folder)) {
    animationSets[type] = std::move(entries);
  }
  backgroundMusicFile = characterBackgroundMusic(folder);
}

std::vector<AnimationCont> BaseCharacter::getAnimationSet(AnimationType type) {
  auto it = animationSets.find(type);
  return it == animationSets.end() ? std::vector<AnimationCont>() : it->second;
}

void BaseCharacter::mixAnimations() {
  for (const AnimationMix& mix : characterMixPairs(animationSets)) {
    spine->setMix(mix.from, mix.to, kMixDuration);
  }
}

void BaseCharacter::playAnimation(AnimationType type, bool loop) {
  const std::vector<AnimationCont> entries = getAnimationSet(type);
  if (entries.empty()) return;

  if (type == ANIM_DANCE) {
    // The dances go round in a fixed order, starting with the second.
    danceIndex = danceIndex == 0 ? 1 : danceIndex == 1 ? 2 : 0;
    playAnimation(entries[static_cast<size_t>(danceIndex) % entries.size()], loop);
    return;
  }
  if (entries.size() == 1) {
    playAnimation(entries.front(), loop);
    return;
  }
  // A random pick never repeats the last animation's name, when the type has another name.
  const std::string& last = lastAnimation.animationName;
  const bool canAvoidLast = std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
    return entry.animationName != last;
  });
  size_t index = static_cast<size_t>(engine::rand()) % entries.size();
  while (canAvoidLast && entries[index].animationName == last) {
    index = static_cast<size_t>(engine::rand()) % entries.size();
  }
  playAnimation(entries[index], loop);
}

void BaseCharacter::playAnimation(AnimationCont animation, bool loop) {
  if (animation.type != ANIM_IDLE) {
    idleTimerRunning = false;
    idleTime = 0;
  }
  engine::log("BaseCharacter->playAnimation(%s)", animation.animationName.c_str());
  spine->setAnimation(kTrack, animation.animationName, loop);

  const AnimationType previous = currentAnimation.type;
  if (isDanceOrSleep(animation.type)) {
    // A dance's own track, or the sleep music, replaces the character's music.
    stopBackgroundMusic();
    SoundManager::playBackgroundMusic(
        animation.type == ANIM_DANCE ? animation.soundFile : characterSleepMusic(classname()),
        kFullVolume);
  } else if (isDanceOrSleep(previous)) {
    SoundManager::stopBackgroundMusic();
    playBackgroundMusic();
  }

  currentAnimation = animation;
  if (animation.type != ANIM_IDLE) lastAnimation = animation;
  playAnimationSound(animation, loop);
}

void BaseCharacter::playAnimationSound(AnimationCont animation, bool loop) {
  engine::log("BaseCharacter->playAnimationSound(%s)", animation.soundFile.c_str());
  if (animation.soundFile.empty()) return;

  // Only the latest entry's sound may start: one still waiting for its delay is cancelled.
  soundDelayNode->stopAllActions();
  auto* play =
      engine::CallFunc::create([this, loop, animation] { playDelayedSound(animation, loop); });
  soundDelayNode->runAction(
      engine::Sequence::create(engine::DelayTime::create(animation.soundDelay), play));
}

void BaseCharacter::playDelayedSound(const AnimationCont& animation, bool loop) {
  // A dance's track is already playing as the background music.
  if (animation.type == ANIM_DANCE) return;
  const bool loopingIdle = animation.type == ANIM_IDLE && loop;
  // Every idle loop restarts the idle; its looping sound must not pile up meanwhile.
  if (loopingIdle && isIdleSoundPlaying()) return;

  const int id = SoundManager::playEffect(animation.soundFile, kFullVolume, loop);
  soundIds.push_back(id);
  if (loopingIdle) _idleSoundId = id;
}

bool BaseCharacter::isIdleSoundPlaying() const {
  return _idleSoundId >= 0;
}

void BaseCharacter::onSpineAnimationCompleted(skeleton::TrackEntry* entry) {
  // An entry being crossfaded out is no longer what the character plays: its end says nothing
  // about the current animation.
  if (entry && !entry->isCurrent()) return;
  // The hook may end the call and release this character.
  engine::RefPtr<BaseCharacter> keepAlive(this);

  engine::log("spineAnimationCompleted");
  // Called through a copy: the hook may assign callback while it runs.
  if (std::function<void()> hook = callback) hook();

  if (currentAnimation.type == ANIM_SLEEP) {
    stopAllSounds();
    playAnimationSound(currentAnimation, false);
  }
  if (isDanceOrSleep(currentAnimation.type)) return;

  engine::log("not dance and not sleep animation completed, running idle animation");
  if (currentAnimation.type != ANIM_IDLE) {
    idleTimerRunning = true;
    idleTime = 0;
  }
  playAnimation(ANIM_IDLE, true);
  callback = [] {};
}

void BaseCharacter::update(float dt) {
  if (idleTimerRunning) idleTime += dt;
  if (idleTime > kIdleTimeout) {
    idleTime = 0;
    stopAllSounds();
    // Talk three times in four, say hey once.
    playAnimation((engine::rand() & 3) != 0 ? ANIM_TALK : ANIM_HEY, false);
  }
}

void BaseCharacter::stopAllSounds() {
  engine::log("BaseCharacter::stopAllSounds(soundIds.size(%li))",
              static_cast<long>(soundIds.size()));
  for (int id : soundIds)
    SoundManager::stopEffect(id);
  soundIds.clear();
  _idleSoundId = -1;
}

void BaseCharacter::endCall() {
  spine->stopAllActions();
  stopAllSounds();
}

void BaseCharacter::playBackgroundMusic() {
  if (!backgroundMusicFile.empty()) {
    SoundManager::playBackgroundMusic(backgroundMusicFile, kFullVolume);
  }
}

void BaseCharacter::stopBackgroundMusic() {
  if (!backgroundMusicFile.empty()) SoundManager::stopBackgroundMusic();
}
