#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The status bar's flag of the language chosen in the language chooser.
class FlagStatus : public engine::Node {
 public:
  static FlagStatus* create();
  static FlagStatus* createFlagStatus();
  ~FlagStatus() override;
  bool init() override;

  // Replaces the flag by that of the language chosen now.
  void updateFlag();

  engine::Sprite* flagSprite = nullptr;

 private:
  void addCurrentFlag();
};
