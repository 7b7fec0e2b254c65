/*
 * Gives BaseCharacter the cow's identity: the name "Cow" serves as skin and sound folder, while
 * animations come from the table shared with the other characters.
 */
#include "characters/Cow.h"

#include "engine/base/Ref.h"

Cow* Cow::create() {
  return engine::createAutoreleased<Cow>();
}

Cow* Cow::createCharacter() {
  return create();
}

SpineCont Cow::contactSpineCont() {
  return SpineCont("Cow", "Cow/Contact_Cow.json", "Cow/Contact_Cow.atlas");
}

bool Cow::init() {
  return BaseCharacter::init();
}

void Cow::setAnimationSet() {
  fillSharedAnimationSet();
}

std::string Cow::classname() {
  return "Cow";
}
