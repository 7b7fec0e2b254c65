/*
 * Gives BaseCharacter the cat's identity: classname() picks the skin and the sound folder, and
 * setAnimationSet(), called from the base init(), loads the shared table.
 */
#include "characters/Cat.h"

#include "engine/base/Ref.h"

Cat* Cat::create() {
  return engine::createAutoreleased<Cat>();
}

Cat* Cat::createCharacter() {
  return create();
}

SpineCont Cat::contactSpineCont() {
  return SpineCont("Cat", "Cat/Contact_Cat.json", "Cat/Contact_Cat.atlas");
}

bool Cat::init() {
  return BaseCharacter::init();
}

void Cat::setAnimationSet() {
  fillSharedAnimationSet();
}

std::string Cat::classname() {
  return "Cat";
}
