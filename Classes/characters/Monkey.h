/*
 * Declares the monkey as a BaseCharacter that adds portrait files and overrides the name and table
 * hooks.
 */
#pragma once

#include <string>

#include "characters/BaseCharacter.h"
#include "characters/SpineCont.h"

class Monkey : public BaseCharacter {
 public:
  static Monkey* create();
  static Monkey* createCharacter();
  static SpineCont contactSpineCont();

  bool init() override;
  void setAnimationSet() override;
  std::string classname() override;
};
