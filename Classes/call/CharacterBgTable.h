#pragma once

#include <vector>

#include "engine/base/Types.h"

// What the calling page does with a background object besides showing it.
enum class BgItemRole {
  SCENERY,       // drawn only (touch reactions, if any, come from the touch table)
  SUN,           // rocks forever
  CLOUD_RIGHT,   // drifts right first and back, forever
  CLOUD_LEFT,    // drifts left first and back, forever
  WATER_PIRATE,  // bobs: sine ease-in up, sine ease-out down
  WATER_FROG,    // bobs: sine ease-in both ways
};

// One object of a character's background: the image stem under classname + "/bg/", its tag,
// its place in percent of the background's size (with the higher sky place on LAYOUT_IPHONE),
// whether it starts visible, its anchor and its role.
struct BgItemRow {
  const char* file;
  int tag;
  float x;
  float y;
  float yOnIphone;
  bool visible;
  BgItemRole role;
  engine::Vec2 anchor;
};

// The rows of a character's background in the order they are added: 1 Cat, 2 Monkey, 3 Pirate,
// 4 Cow, 5 Fairy; every other id gets the Frog's.
const std::vector<BgItemRow>& characterBgTable(int characterId);
