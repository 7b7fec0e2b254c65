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

// The status bar's toy battery: four bars showing the level shared by every screen, draining one
// step every 35 s while its screen is on stage, recharged by a tap.
class Battery : public engine::Node {
 public:
  static Battery* create();
  static Battery* createBattery();
  ~Battery() override;
  bool init() override;

  // Draws the bars for the shared level; the animated form only takes bars away.
  void setBattery(bool animated);
  // The drain tick.
  void updateBattery(float dt);
  void startBattery();
  void stopBattery();
  void setBatteryEnabled(bool enabled);
  void rechargeBattery(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  engine::ui::Button* button = nullptr;
  std::vector<engine::Sprite*> bars;
  std::string chargeSound = "battery-charge.mp3";
  int backgroundTag = 1000;
  int fadeActionTag = 444;
  int tintActionTag = 555;
};
