#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// A five-bar signal indicator whose level changes at random every 5 s and blinks to full
// strength when tapped.
class Antenna : public engine::Node {
 public:
  static Antenna* create();
  static Antenna* createAntenna();
  Antenna();
  ~Antenna() override;
  bool init() override;

  // Moves to a new random level; the argument has no effect.
  void setAntenna(bool animated);
  void updateAntenna(float dt);
  void startAntenna();
  void stopAntenna();
  void setAntennaEnabled(bool enabled);
  // A random level 1 to 5 other than the current one.
  int getNewRandowLevel();
  void blinkFullSignal(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  engine::ui::Button* button = nullptr;
  std::vector<engine::Sprite*> bars;
  int level;
  std::string sound = "battery-charge.mp3";
};
