/*
 * Declares a character that differs from BaseCharacter in its name, its portrait files and its
 * filled animation table.
 */
#pragma once

#include <string>

#include "characters/BaseCharacter.h"
#include "characters/SpineCont.h"

class Cat : public BaseCharacter {
 public:
  static Cat* create();
  static Cat* createCharacter();
  static SpineCont contactSpineCont();

  bool init() override;
  void setAnimationSet() override;
  std::string classname() override;
};
