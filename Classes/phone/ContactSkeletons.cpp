/*
 * Lets pickByCharacterId choose one of six reader functions for the id, then calls only that one.
 */
#include "phone/ContactSkeletons.h"

#include "call/CharacterTable.h"
#include "characters/Cat.h"
#include "characters/Cow.h"
#include "characters/Fairy.h"
#include "characters/Frog.h"
#include "characters/Monkey.h"
#include "characters/Pirate.h"

SpineCont contactSpineContFor(int characterId) {
  using PortraitReader = SpineCont (*)();
  // The readers must stay in id order, 1 to 6.
  return pickByCharacterId<PortraitReader>(
      characterId, Cat::contactSpineCont, Monkey::contactSpineCont, Pirate::contactSpineCont,
      Cow::contactSpineCont, Fairy::contactSpineCont, Frog::contactSpineCont)();
}
