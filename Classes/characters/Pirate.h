/*
 * Declares the pirate as a BaseCharacter with its own name, portrait files and filled animation
 * table.
 */
#pragma once

#include <string>

#include "characters/BaseCharacter.h"
#include "characters/SpineCont.h"

class Pirate : public BaseCharacter {
 public:
  static Pirate* create();
  static Pirate* createCharacter();
  static SpineCont contactSpineCont();

  bool init() override;
  void setAnimationSet() override;
  std::string classname() override;
};
