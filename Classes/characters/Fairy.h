/*
 * Declares the fairy as a BaseCharacter with her own name, portrait files and filled animation
 * table.
 */
#pragma once

#include <string>

#include "characters/BaseCharacter.h"
#include "characters/SpineCont.h"

class Fairy : public BaseCharacter {
 public:
  static Fairy* create();
  static Fairy* createCharacter();
  static SpineCont contactSpineCont();

  bool init() override;
  void setAnimationSet() override;
  std::string classname() override;
};
