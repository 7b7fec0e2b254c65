/*
 * Stateless arithmetic that turns the bar's size and the image sizes into item positions, working
 * inwards from the bar's edges.
 */
#include "phone/StatusBarLayout.h"

namespace status_bar_layout {

engine::Vec2 timePosition(const engine::Size& bar) {
  return engine::Vec2(0.5f * bar.width, kItemHeightFraction * bar.height);
}

engine::Vec2 batteryPosition(const engine::Size& bar, float batteryWidth) {
  return engine::Vec2(bar.width - bar.height / 4 - batteryWidth / 2,
                      kItemHeightFraction * bar.height);
}

engine::Vec2 flagPosition(const engine::Size& bar, float batteryWidth, float flagWidth) {
  // With a 640 x 40 bar, a battery 50 wide and a flag 30 wide, x is 640 - 20 - 50 - 15 = 555. The
  // flag then ends at 570, 10 short of the battery's left edge at 580.
  return engine::Vec2(bar.width - bar.height / 2 - batteryWidth - flagWidth / 2,
                      kItemHeightFraction * bar.height);
}

engine::Vec2 antennaPosition(const engine::Size& bar, const engine::Size& fifthAntennaBar) {
  return engine::Vec2(bar.height / 4 + 5.8f * fifthAntennaBar.width,
                      kItemHeightFraction * bar.height - fifthAntennaBar.height / 2);
}

engine::Vec2 rateButtonBesideFlag(const engine::Vec2& flag, float flagWidth, float starWidth) {
  return engine::Vec2(flag.x - (flagWidth / 2 + starWidth / 2), flag.y);
}

}  // namespace status_bar_layout
