#pragma once

#include <ctime>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

// The status bar's 24-hour clock: refreshed every second, pulsing when tapped.
class TimeStatus : public engine::Node {
 public:
  static TimeStatus* create();
  static TimeStatus* createTimeStatus();
  ~TimeStatus() override;
  bool init() override;

  // Shows the current local time as HH:MM.
  void updateTimeStatus(float dt);
  void startTimeStatus();
  void stopTimeStatus();
  void setTimeStatusEnabled(bool enabled);
  void pulseClock(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  // "07:05", "23:59", "00:00".
  static std::string formatTime(const std::tm& time);

  std::string tapSound = "time.mp3";
  engine::Label* label = nullptr;
  engine::ui::Button* button = nullptr;
};
