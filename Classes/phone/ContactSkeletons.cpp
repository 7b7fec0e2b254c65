#include "phone/ContactSkeletons.h"

#include "characters/Cat.h"
#include "characters/Cow.h"
#include "characters/Fairy.h"
#include "characters/Frog.h"
#include "characters/Monkey.h"
#include "characters/Pirate.h"

SpineCont contactSpineContFor(int characterId) {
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
}
