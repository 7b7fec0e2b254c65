#include <gtest/gtest.h>

#include "phone/StatusBarLayout.h"

namespace {

using namespace status_bar_layout;

void expectAt(const engine::Vec2& actual, float x, float y) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
}

TEST(StatusBarLayoutTest, ItemsSitAlongTheBarAtFiftyThreeHundredthsOfItsHeight) {
  const engine::Size bar(1000, 100);
  expectAt(timePosition(bar), 500, 53);
  // 1000 - 25 - 40 / 2
  expectAt(batteryPosition(bar, 40), 955, 53);
  // 1000 - 50 - 40 - 30 / 2: the flag's right edge is a quarter bar height left of the battery
  const engine::Vec2 flag = flagPosition(bar, 40, 30);
  expectAt(flag, 895, 53);
  EXPECT_FLOAT_EQ(flag.x + 15 + 25, batteryPosition(bar, 40).x - 20);
  // 25 + 5.8 * 10, and the fifth bar's bottom where a centred one would end
  const engine::Vec2 antenna = antennaPosition(bar, engine::Size(10, 30));
  EXPECT_FLOAT_EQ(antenna.x, 83);
  EXPECT_FLOAT_EQ(antenna.y, 38);
  // the star touches the flag's left edge
  expectAt(rateButtonBesideFlag(flag, 30, 20), 870, 53);
}

}  // namespace
