/*
 * Runs the characters with their real skeletons while their sounds are recorded instead of heard.
 * RecordingSink stands in for the audio output and appends starts and stops to a list it shares
 * with CharacterTest, whose helpers read that list. SetUp writes the sound files first, then
 * installs the sink and starts the scene, so the record covers whatever a test plays.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/BaseCharacter.h"
#include "characters/CharacterAnimationTable.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSink.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempDir.h"

namespace character_tests {

// What the audio engine was asked to sound, by id, with the path relative to the sound folder.
struct AudioEvent {
  // A STOP carries just the id, with an empty file and loop false, so it has to be matched to its
  // START through the id.
  enum Kind { START, STOP } kind;
  int id;
  std::string file;
  bool loop;
};

// The engine takes ownership of the sink, so the list is held by shared_ptr: the fixture can go on
// reading it, and it stays valid for whichever of the two lives longer.
class RecordingSink : public engine::AudioSink {
 public:
  RecordingSink(std::shared_ptr<std::vector<AudioEvent>> events, std::string root)
      : _events(std::move(events)), _root(std::move(root)) {}
  void start(int id, const std::string& fullPath, bool loop, float) override {
    // A path that does not begin with the root is recorded in full.
    std::string file =
        fullPath.compare(0, _root.size(), _root) == 0 ? fullPath.substr(_root.size()) : fullPath;
    _events->push_back({AudioEvent::START, id, file, loop});
  }
  void stop(int id) override { _events->push_back({AudioEvent::STOP, id, "", false}); }
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, float) override {}

 private:
  std::shared_ptr<std::vector<AudioEvent>> _events;
  std::string _root;
};

// A running scene, the real character skeletons from the asset folder, and every sound the
// characters can play written as a short MP3 into a temporary sound folder, with the audio
// engine's output recorded.
class CharacterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The callback is static and outlives a test, so it is cleared here and again in TearDown,
    // before the base class takes the engine down.
    BaseCharacter::callback = nullptr;
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({TOYPHONE_ASSETS_DIR "/resources/generic/", _sounds.path()});
    for (const char* folder : {"Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"}) {
      for (const auto& [type, entries] : characterAnimationTable(folder)) {
        for (const AnimationCont& entry : entries)
          writeSound(entry.soundFile);
      }
      writeSound(characterBackgroundMusic(folder));
      writeSound(characterSleepMusic(folder));
    }
    engine::AudioEngine::setSink(std::make_unique<RecordingSink>(_audio, _sounds.path()));
    scene = runEmptyScene();
  }

  void TearDown() override {
    BaseCharacter::callback = nullptr;
    EngineTest::TearDown();
  }

  template <class T>
  T* add(T* character) {
    // A fatal assertion cannot be used in a function that returns a value, so a null character is
    // reported, not added, and returned as null.
    EXPECT_NE(character, nullptr);
    if (character) scene->addChild(character);
    return character;
  }

  // The files started since the last call, in order.
  std::vector<std::string> takeStarted() {
    std::vector<std::string> files;
    for (size_t i = _seen; i < _audio->size(); ++i) {
      if ((*_audio)[i].kind == AudioEvent::START) files.push_back((*_audio)[i].file);
    }
    // Moves past stops as well as starts. After START, STOP, START a first call returns two files,
    // and a second call right after it returns none.
    _seen = _audio->size();
    return files;
  }

  size_t countStarts(const std::string& file) const {
    size_t n = 0;
    for (const AudioEvent& event : *_audio)
      n += event.kind == AudioEvent::START && event.file == file;
    return n;
  }

  bool wasStopped(int id) const {
    for (const AudioEvent& event : *_audio) {
      if (event.kind == AudioEvent::STOP && event.id == id) return true;
    }
    return false;
  }

  static std::string playing(BaseCharacter* character) {
    skeleton::TrackEntry* entry = character->spine->getCurrent(BaseCharacter::kTrack);
    return entry ? entry->getAnimationName() : "";
  }

  engine::Scene* scene = nullptr;
  testing_support::LogCapture log;

 private:
  void writeSound(const std::string& file) {
    // Several animations can name the same sound; it is written once.
    if (!testing_support::TempDir::exists(_sounds.file(file))) {
      _sounds.write(file, testing_support::makeMp3(40));  // about one second
    }
  }

  testing_support::TempDir _sounds;
  std::shared_ptr<std::vector<AudioEvent>> _audio = std::make_shared<std::vector<AudioEvent>>();
  size_t _seen = 0;
};

}  // namespace character_tests
