#include "characters/Fairy.h"

#include "engine/base/Ref.h"

Fairy* Fairy::create() {
  return engine::createAutoreleased<Fairy>();
}

Fairy* Fairy::createCharacter() {
  return create();
}

// Her contact files are named in lower case, unlike her folder.
SpineCont Fairy::contactSpineCont() {
  return SpineCont("Fairy", "Fairy/Contact_fairy.json", "Fairy/Contact_fairy.atlas");
}

bool Fairy::init() {
  return BaseCharacter::init();
}

void Fairy::setAnimationSet() {
  fillSharedAnimationSet();
}

std::string Fairy::classname() {
  return "Fairy";
}
