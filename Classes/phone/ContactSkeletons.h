#pragma once

#include "characters/SpineCont.h"

// The contacts-page skeleton of a character id: 1 Cat, 2 Monkey, 3 Pirate, 4 Cow, 5 Fairy, and
// the Frog for 6 and any other id.
SpineCont contactSpineContFor(int characterId);
