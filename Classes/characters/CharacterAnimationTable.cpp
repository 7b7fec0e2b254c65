/*
 * Turns one constant list of rows into a character's animation table and derives from that table
 * the crossfades between its animations. The folder passed in is the only thing that varies
 * between characters, so a row added here reaches all that use the table. BaseCharacter fills its
 * sets first and asks for the mix pairs afterwards.
 */
#include "characters/CharacterAnimationTable.h"

namespace {

// One row of the table: the sound is the folder followed by soundName, unless it is shared.
struct Row {
  AnimationType type;
  const char* animationName;
  // Starts with a slash unless sharedSound is set, because it is appended to the folder as it
  // stands.
  const char* soundName;
  bool sharedSound;
  float soundDelay;
};

// In key order; within a key, the order of the entries is the order of its list.
const Row kRows[] = {
    {ANIM_HELLO, "Hello", "/hello.mp3", false, 0},
    {ANIM_HEY, "Hey", "/hey.mp3", false, 0},
    {ANIM_TALK, "Talk_1", "/talk_1.mp3", false, 0},
    {ANIM_TALK, "Talk_2", "/talk_2.mp3", false, 0},
    {ANIM_TALK, "Talk_3", "/talk_3.mp3", false, 0},
    {ANIM_LAUGH, "Laugh_1", "/laugh_1.mp3", false, 0.1f},
    {ANIM_LAUGH, "Laugh_2", "/laugh_2.mp3", false, 0.1f},
    {ANIM_DANCE, "Dance", "dance_1.mp3", true, 0},
    {ANIM_DANCE, "Dance", "dance_2.mp3", true, 0},
    {ANIM_DANCE, "Dance", "dance_3.mp3", true, 0},
    {ANIM_COLD, "Cold", "/cold.mp3", false, 0},
    {ANIM_BALL, "Ball", "/ball.mp3", false, 0},
    {ANIM_BUBBLE_GUM, "BubbleGum", "/bubbleGum.mp3", false, 0},
    {ANIM_SKATE, "Skate", "/skate.mp3", false, 0},
    {ANIM_RAIN, "Rain", "/rain.mp3", false, 0},
    {ANIM_KISS, "Kiss", "/kiss.mp3", false, 0},
    {ANIM_INSECT, "Insect", "/insect.mp3", false, 0},
    {ANIM_SLEEP, "Sleep", "/sleep.mp3", false, 0},
    {ANIM_MIXTURE, "Mixture", "/mixture.mp3", false, 0},
    {ANIM_ROPE, "Rope", "/rope.mp3", false, 0},
    {ANIM_IDLE, "Idle", "/idle.mp3", false, 0},
};

}  // namespace

AnimationSets characterAnimationTable(const std::string& folder) {
  AnimationSets table;
  for (const Row& row : kRows) {
    // With folder "Cat", "/hello.mp3" becomes "Cat/hello.mp3", while the shared "dance_1.mp3"
    // keeps its bare name.
    std::string sound = row.sharedSound ? std::string(row.soundName) : folder + row.soundName;
    table[row.type].emplace_back(row.type, row.animationName, std::move(sound), row.soundDelay);
  }
  return table;
}

std::string characterBackgroundMusic(const std::string& folder) {
  return folder + "/background.mp3";
}

std::string characterSleepMusic(const std::string& folder) {
  return folder + "/sleep_background_2.mp3";
}

std::vector<AnimationMix> characterMixPairs(const AnimationSets& table) {
  std::vector<std::string> names;
  // Walks the enum values, so they must stay contiguous from ANIM_HELLO to ANIM_IDLE; a type
  // without entries is skipped.
  for (int type = ANIM_HELLO; type <= ANIM_IDLE; ++type) {
    auto it = table.find(static_cast<AnimationType>(type));
    if (it == table.end()) continue;
    for (const AnimationCont& entry : it->second)
      names.push_back(entry.animationName);
  }
  std::vector<AnimationMix> mixes;
  // The 21 rows above give 210 pairs and so 420 mixes, among them "Dance" to "Dance", since that
  // name occurs three times. An empty table gives none.
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      mixes.push_back({names[i], names[j]});
      mixes.push_back({names[j], names[i]});
    }
  }
  return mixes;
}
