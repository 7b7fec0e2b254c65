/*
 * Declares the cow as a BaseCharacter whose overrides supply the name and fill the animation
 * table.
 */
#pragma once

#include <string>

#include "characters/BaseCharacter.h"
#include "characters/SpineCont.h"

class Cow : public BaseCharacter {
 public:
  static Cow* create();
  static Cow* createCharacter();
  static SpineCont contactSpineCont();

  bool init() override;
  void setAnimationSet() override;
  std::string classname() override;
};
