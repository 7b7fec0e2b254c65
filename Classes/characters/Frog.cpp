/*
 * Gives BaseCharacter the frog's identity: the base init() calls the overrides here to learn the
 * skin name and to fill the animation table.
 */
#include "characters/Frog.h"

#include "engine/base/Ref.h"

Frog* Frog::create() {
  return engine::createAutoreleased<Frog>();
}

Frog* Frog::createCharacter() {
  return create();
}

SpineCont Frog::contactSpineCont() {
  return SpineCont("Frog", "Frog/Contact_Frog.json", "Frog/Contact_Frog.atlas");
}

bool Frog::init() {
  return BaseCharacter::init();
}

void Frog::setAnimationSet() {
  fillSharedAnimationSet();
}

std::string Frog::classname() {
  return "Frog";
}
