/*
 * Holds, per character, the list of background objects that react to touches, with their tags,
 * reactions, sounds and partners. Small builder functions start from a neutral entry and fill in
 * what the reaction needs, and the lists are composed from them. The lists are constants filled
 * during static initialisation, so bgTouchObjects must not be called from another source file's
 * static initialiser.
 */
#include "call/BgObjectTouchTable.h"

#include "call/CharacterTable.h"

#include <utility>

namespace {

// The values are positional and follow the field order of BgTouchObject, so a field added or moved
// there has to be matched here. Tags start at -1, which stands for no object, since 0 counts as a
// real tag when looked up.
BgTouchObject object(int tag, const char* name, BgReaction reaction, const char* sound) {
  BgTouchObject o{tag, -1, name, reaction, sound, 0, -1, 0, HopSpec{}, DIRECTION_RIGHT};
  return o;
}

BgTouchObject swap(int tag, int second, float seconds, const char* name, const char* sound) {
  BgTouchObject o = object(tag, name, BgReaction::SWAP, sound);
  o.secondTag = second;
  o.swapSeconds = seconds;
  return o;
}

// The partner of a hop travels inside the HopSpec, not in secondTag.
BgTouchObject hop(int tag, const char* name, const char* sound, HopSpec spec) {
  BgTouchObject o = object(tag, name, BgReaction::HOP, sound);
  o.hop = std::move(spec);
  return o;
}

BgTouchObject plant(int tag, const char* name, DIRECTION direction) {
  BgTouchObject o = object(tag, name, BgReaction::PLANT, "/plant.mp3");
  o.direction = direction;
  return o;
}

BgTouchObject withPartner(BgTouchObject o, int partner) {
  o.secondTag = partner;
  return o;
}

// A hop whose partner squashes at every bounce and which is timed against its first bounce.
HopSpec partnerHop(float duration, float heightFactor, std::vector<float> bounces, int partner,
                   std::vector<float> scales) {
  // Give one scale per bounce: hopAction leaves the partner still during bounces beyond the end of
  // the list.
  HopSpec spec;
  spec.duration = duration;
  spec.heightFactor = heightFactor;
  spec.bounces = std::move(bounces);
  spec.partnerTag = partner;
  spec.partnerScales = std::move(scales);
  return spec;
}

// The height comes from the flower's y position: at y 400 the hop height is 12, with peaks at 412,
// 409 and 406.
HopSpec catFlowerHop() {
  HopSpec spec;
  spec.duration = 0.3f;
  spec.heightFactor = 0.03f;
  spec.heightFromY = true;
  spec.bounces = {1, 0.75f, 0.5f};
  return spec;
}

HopSpec barrelHop(int partner) {
  HopSpec spec = partnerHop(0.2f, 0.1f, {1, 0.5f}, partner, {0.9f, 0.95f});
  // Four turns for two bounces, up and down each. The barrel tips one way and back, then the other
  // way and back, and the sum is zero.
  spec.rotations = {5, -5, -5, 5};
  return spec;
}

HopSpec flowerHop(int partner) {
  return partnerHop(0.3f, 0.1f, {1, 0.75f}, partner, {0.8f, 0.9f});
}

// The three scales fit three bounces; a shorter or longer bounce list needs its own scales.
HopSpec chainedHop(float duration, float heightFactor, std::vector<float> bounces, int partner) {
  HopSpec spec =
      partnerHop(duration, heightFactor, std::move(bounces), partner, {0.8f, 0.9f, 0.95f});
  spec.timedAgainstPrevious = true;
  return spec;
}

std::vector<BgTouchObject> catObjects() {
  BgTouchObject flower = hop(20, "flower", "/flower.mp3", catFlowerHop());
  // The sound waits a quarter of a second after the touch, while the hop starts at once.
  flower.soundDelay = 0.25f;
  return {
      swap(11, 12, 1.0f, "door", "/door.mp3"),
      object(13, "picture", BgReaction::WOBBLE, "/picture.mp3"),
      swap(15, 16, 0.6f, "table_1", "/table.mp3"),
      swap(17, 18, 0.6f, "table_2", "/table.mp3"),
      flower,
  };
}

std::vector<BgTouchObject> pirateObjects() {
  BgTouchObject chest = object(313, "chest", BgReaction::CHEST, "/chest.mp3");
  // Touching the box of 314 also counts as touching the chest 313, and 312 is the image shown
  // while it is open.
  chest.alternateTag = 314;
  chest.secondTag = 312;
  return {
      hop(310, "small_barrel", "/small_barrel.mp3", barrelHop(39)),
      hop(38, "big_barrel", "/big_barrel.mp3", barrelHop(37)),
      chest,
  };
}

const std::vector<BgTouchObject> kCat = catObjects();

// The first entry whose box contains the touch wins, so where boxes overlap the order in a list
// decides which object reacts.
const std::vector<BgTouchObject> kMonkey = {
    plant(210, "plant1", DIRECTION_RIGHT),
    plant(29, "plant2", DIRECTION_RIGHT),
    plant(212, "plant4", DIRECTION_LEFT),
    plant(211, "plant3", DIRECTION_LEFT),
};

const std::vector<BgTouchObject> kPirate = pirateObjects();

const std::vector<BgTouchObject> kCow = {
    hop(410, "flower_1", "/flower_1.mp3", flowerHop(49)),
    hop(412, "flower_2", "/flower_2.mp3", flowerHop(411)),
    hop(414, "flower_3", "/flower_3.mp3", flowerHop(413)),
    hop(416, "flower_4", "/flower_4.mp3", flowerHop(415)),
};

const std::vector<BgTouchObject> kFairy = {
    hop(512, "small_mashroom", "/mashroom.mp3",
        partnerHop(0.3f, 0.05f, {1, 0.75f}, 511, {0.9f, 0.9f})),
    hop(514, "big_mashroom", "/mashroom.mp3",
        partnerHop(0.3f, 0.05f, {1, 0.75f}, 513, {0.8f, 0.9f})),
    hop(58, "flower_1", "/flower_1.mp3", flowerHop(57)),
    hop(510, "flower_2", "/flower_2.mp3", flowerHop(59)),
};

const std::vector<BgTouchObject> kFrog = {
    hop(614, "ball", "/ball_2.mp3", chainedHop(0.3f, 0.3f, {1, 0.75f, 0.5f}, 613)),
    hop(612, "red_shell", "/shell_red.mp3", chainedHop(0.2f, 0.2f, {1, 0.6f, 0.3f}, 611)),
    withPartner(object(610, "pink_shell", BgReaction::ROLL, "/shell_pink.mp3"), 69),
    withPartner(object(68, "umbrella", BgReaction::SWAY, "/umbrella.mp3"), 67),
};

}  // namespace

// The arguments stand in the order of the character ids, so swapping two lists would give two
// characters each other's objects.
const std::vector<BgTouchObject>& bgTouchObjects(int characterId) {
  return pickByCharacterId(characterId, kCat, kMonkey, kPirate, kCow, kFairy, kFrog);
}
