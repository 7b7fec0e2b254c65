#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The one door through which the app makes sound: effects by path, the button click, exactly one
// background-music track shared by every screen, and preloading. It never reads "sound-on";
// screens decide themselves whether to start the home music. Ids are the audio engine's; -1
// stands for no instance, and every operation on -1 does nothing.
class SoundManager {
 public:
  // Plays file once or looped; returns the audio engine's id, -1 when nothing started.
  static int playEffect(std::string file, float volume, bool loop);
  // "click.mp3" once at volume 1.0.
  static void playButtonClick();
  static void stopEffect(int id);
  // Stops every instance, the music included; the stored music is left as it is.
  static void stopAllEffects();
  static void preloadEffect(std::string file);
  static void unloadEffect(std::string file);

  // Stores file and volume, stops the previous track and starts file looped (always anew).
  static void playBackgroundMusic(std::string file, float volume);
  // Starts the stored track again from its beginning at its stored volume; nothing if none.
  static void restartBackgroundMusic();
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  // Forgets the stored track and stops it.
  static void stopBackgroundMusic();
  // Changes the playing track's volume only; the stored start volume stays.
  static void setBackgroundMusicVolume(float volume);
  static float getBackgroundMusicVolume();
  // True when the track's playback time is not 0.
  static bool isBackgroundMusicPlaying();
  // Forgets and stops the music, then stops every instance.
  static void endSession();

  // The instance exists only for delayed effects; creating it raises the instance limit to 32.
  static SoundManager* getInstance();
  static void playEffectAfterDelay(std::string file, float delay, float volume, bool loop);

  static std::string _backgroundMusicFileName;
  static float _backgroundMusicVolume;
  static int backgroundMusicId;

 private:
  SoundManager();
  ~SoundManager();

  engine::Node* delayNode = nullptr;
  std::vector<int> delayedEffectTags;
};
