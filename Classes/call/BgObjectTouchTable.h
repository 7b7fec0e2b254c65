#pragma once

#include <vector>

#include "call/Direction.h"

// How a touched background object reacts.
enum class BgReaction {
  SWAP,    // hides itself and shows its second image for a while
  WOBBLE,  // swings to and fro (the Cat's picture)
  HOP,     // jumps and lands two or three times, maybe turning, its partner squashing below it
  CHEST,   // the Pirate's chest opens with a burst of particles
  ROLL,    // rolls away and back with its partner (the Frog's pink shell)
  SWAY,    // sways about its anchor while its partner squashes (the Frog's umbrella)
  PLANT,   // one wobble of a Monkey plant, through animatePlant
};

// The hop of an object: base duration D, a height of `heightFactor` times the object's height
// (or times its own y position), the bounces' fractions of that height, and what moves with it.
struct HopSpec {
  float duration = 0;
  float heightFactor = 0;
  bool heightFromY = false;
  std::vector<float> bounces;
  // Later bounces are timed against the previous bounce's peak instead of the first one's.
  bool timedAgainstPrevious = false;
  // Turns, one per step (up 1, down 1, up 2, ...); empty for none.
  std::vector<float> rotations;
  int partnerTag = -1;
  // The partner's scale at the top of each bounce; it goes back to 1.0 on the way down.
  std::vector<float> partnerScales;
};

// One touchable object of a character's background, in the order objects are tested.
struct BgTouchObject {
  int tag;
  // A second box that also counts as this object (the chest's lower part), -1 for none.
  int alternateTag;
  const char* name;  // the "bg_object" value of the analytics event
  BgReaction reaction;
  const char* sound;  // in the character's folder, e.g. "/door.mp3"
  float soundDelay;
  int secondTag;  // SWAP: the image shown meanwhile; ROLL, SWAY: the partner; CHEST: the open lid
  float swapSeconds;    // SWAP
  HopSpec hop;          // HOP
  DIRECTION direction;  // PLANT
};

// The touchable objects of a character: 1 Cat, 2 Monkey, 3 Pirate, 4 Cow, 5 Fairy, else Frog.
const std::vector<BgTouchObject>& bgTouchObjects(int characterId);
