/*
 * Declares the frog as a BaseCharacter that overrides the name and the filling of the table.
 */
#pragma once

#include <string>

#include "characters/BaseCharacter.h"
#include "characters/SpineCont.h"

class Frog : public BaseCharacter {
 public:
  static Frog* create();
  static Frog* createCharacter();
  static SpineCont contactSpineCont();

  bool init() override;
  void setAnimationSet() override;
  std::string classname() override;
};
