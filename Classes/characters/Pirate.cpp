/*
 * Gives BaseCharacter the pirate's identity: setAnimationSet() fills the shared table under the
 * name from classname(), which also selects the skin during the base init().
 */
#include "characters/Pirate.h"

#include "engine/base/Ref.h"

Pirate* Pirate::create() {
  return engine::createAutoreleased<Pirate>();
}

Pirate* Pirate::createCharacter() {
  return create();
}

SpineCont Pirate::contactSpineCont() {
  return SpineCont("Pirate", "Pirate/Contact_Pirate.json", "Pirate/Contact_Pirate.atlas");
}

bool Pirate::init() {
  return BaseCharacter::init();
}

void Pirate::setAnimationSet() {
  fillSharedAnimationSet();
}

std::string Pirate::classname() {
  return "Pirate";
}
