#include "phone/ContactSkeletons.h"

#if __has_include("characters/Cat.h")
#include "characters/Cat.h"
#include "characters/Cow.h"
#include "characters/Fairy.h"
#include "characters/Frog.h"
#include "characters/Monkey.h"
#include "characters/Pirate.h"
#define TOYPHONE_HAS_CHARACTERS 1
#endif

SpineCont contactSpineContFor(int characterId) {
#ifdef TOYPHONE_HAS_CHARACTERS
  switch (characterId) {
    case 1:
      return Cat::contactSpineCont();
    case 2:
      return Monkey::contactSpineCont();
    case 3:
      return Pirate::contactSpineCont();
    case 4:
      return Cow::contactSpineCont();
    case 5:
      return Fairy::contactSpineCont();
    default:
      return Frog::contactSpineCont();
  }
#else
  // Until the characters are part of the build the portraits are empty skeletons.
  (void)characterId;
  return SpineCont("", "", "");
#endif
}
