/*
 * Gives BaseCharacter the monkey's identity: the string from classname() must match both the skin
 * in the shared skeleton and the folder of its sounds.
 */
#include "characters/Monkey.h"

#include "engine/base/Ref.h"

Monkey* Monkey::create() {
  return engine::createAutoreleased<Monkey>();
}

Monkey* Monkey::createCharacter() {
  return create();
}

SpineCont Monkey::contactSpineCont() {
  return SpineCont("Monkey", "Monkey/Contact_Monkey.json", "Monkey/Contact_Monkey.atlas");
}

bool Monkey::init() {
  return BaseCharacter::init();
}

void Monkey::setAnimationSet() {
  fillSharedAnimationSet();
}

std::string Monkey::classname() {
  return "Monkey";
}
