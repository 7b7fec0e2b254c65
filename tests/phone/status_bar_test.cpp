/*
 * Checks the status bar and its items: where they sit, how they follow the bar's switches, and how
 * they behave over time. Each test puts a bare bar into an empty scene and adds the items it
 * needs. Time moves only when a test steps it, so drains, ticks and animations can be checked just
 * before and just after they are due. Battery level, theme language and the clock live outside the
 * bar and are set through their own static calls. Expected positions come from the layout
 * functions, fed with the real image sizes.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "PhoneFixture.h"
#include "app/BatteryManager.h"
#include "app/ThemeManager.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "phone/Antenna.h"
#include "phone/Battery.h"
#include "phone/FlagStatus.h"
#include "phone/ImageSize.h"
#include "phone/StatusBar.h"
#include "phone/StatusBarLayout.h"
#include "phone/TimeStatus.h"

namespace {

// The tints expected on the lit battery bars: red with one bar left, yellow with two, green from
// three up.
const engine::Color3B kRed(255, 60, 79);
const engine::Color3B kYellow(255, 221, 66);
const engine::Color3B kGreen(0, 199, 53);

class StatusBarTest : public phone_testing::PhoneFixture {
 protected:
  // Returns the bar without items. It is placed at the middle of the top edge, and its box is
  // expected to end exactly there.
  StatusBar* runBar() {
    engine::Scene* scene = runEmptyScene();
    StatusBar* bar = StatusBar::createStatusBar();
    scene->addChild(bar, 10);
    const engine::Size visible = director()->getVisibleSize();
    bar->setPosition(visible.width / 2, visible.height);
    return bar;
  }
  // Lit bars, and the colour of the first.
  int litBars(Battery* battery) {
    int lit = 0;
    // Only full opacity counts as lit, so a bar in the middle of a fade is left out. Let the fades
    // finish before comparing the number.
    for (auto* bar : battery->bars)
      lit += bar->getOpacity() == 255 ? 1 : 0;
    return lit;
  }
};

TEST_F(StatusBarTest, LaysOutTheHomeScreensItemsAlongTheStrip) {
  StatusBar* bar = runBar();
  bar->addTimeStatus();
  bar->addBattery();
  bar->addFlag();
  const engine::Size size = bar->getContentSize();
  EXPECT_FLOAT_EQ(size.width, kDesignWidth);
  EXPECT_FLOAT_EQ(size.height, imageSize("Up.png").height);
  EXPECT_GT(size.height, 0);
  // The bar hangs from the top edge.
  EXPECT_FLOAT_EQ(bar->getBoundingBox().getMaxY(), kDesignHeight);
  // The widths are read from the same images the items use, so changed artwork moves the expected
  // positions too. The formulas themselves are checked with fixed numbers in the layout test.
  const float batteryWidth = imageSize("battery-bg.png").width;
  const float flagWidth = imageSize("localization/English/Flag.png").width;
  EXPECT_EQ(bar->getItemPosition(STATUS_ITEM_TIME), status_bar_layout::timePosition(size));
  EXPECT_EQ(bar->getItemPosition(STATUS_ITEM_BATTERY),
            status_bar_layout::batteryPosition(size, batteryWidth));
  const engine::Vec2 flag = bar->getItemPosition(STATUS_ITEM_FLAG);
  EXPECT_EQ(flag, status_bar_layout::flagPosition(size, batteryWidth, flagWidth));
  // No antenna was added, and a missing item answers with the zero vector.
  EXPECT_EQ(bar->getItemPosition(STATUS_ITEM_ANTENNA), engine::Vec2());

  // The rate star touches the visible flag, and takes the hidden flag's place.
  const float starWidth = imageSize("Raiting_star.png").width;
  // Half of each width lies between the two centres. A flag at 895 that is 30 wide and a star 20
  // wide put the star at 895 - 15 - 10 = 870.
  EXPECT_FLOAT_EQ(bar->getItemPosition(STATUS_ITEM_RATE_BUTTON).x,
                  flag.x - flagWidth / 2 - starWidth / 2);
  bar->setItemVisible(STATUS_ITEM_FLAG, false);
  EXPECT_FALSE(bar->flagStatus->isVisible());
  EXPECT_EQ(bar->getItemPosition(STATUS_ITEM_RATE_BUTTON), flag);
  bar->setItemVisible(STATUS_ITEM_RATE_BUTTON, false);  // no such item: nothing happens
}

TEST_F(StatusBarTest, ABarWithoutItemsAnswersZeroAndIgnoresItsOperations) {
  StatusBar* bar = runBar();
  for (auto item : {STATUS_ITEM_BATTERY, STATUS_ITEM_TIME, STATUS_ITEM_ANTENNA, STATUS_ITEM_FLAG,
                    STATUS_ITEM_RATE_BUTTON}) {
    EXPECT_EQ(bar->getItemPosition(item), engine::Vec2());
  }
  const size_t children = bar->getChildrenCount();
  // The battery and the flag do not exist yet, so these calls have to pass over the missing items.
  bar->setBattery();
  bar->setFlag();
  bar->setStatusBarEnabled(false);
  // The rate button has a position on the bar but is not an item of it, so adding it creates no
  // child.
  bar->addItem(STATUS_ITEM_RATE_BUTTON);
  EXPECT_EQ(bar->getChildrenCount(), children);
}

TEST_F(StatusBarTest, AddingAnItemTwiceKeepsOnlyTheNewOne) {
  StatusBar* bar = runBar();
  const size_t children = bar->getChildrenCount();
  for (auto item : {STATUS_ITEM_BATTERY, STATUS_ITEM_TIME, STATUS_ITEM_ANTENNA, STATUS_ITEM_FLAG}) {
    bar->addItem(item);
    bar->addItem(item);
  }
  // Eight calls leave four new children, so each second call removed the item it replaced.
  EXPECT_EQ(bar->getChildrenCount(), children + 4);
  // The member must point to the battery still attached to the bar, not to the one taken off.
  EXPECT_EQ(bar->battery->getParent(), bar);
  // The antenna is mirrored so its bars rise from left to right.
  EXPECT_FLOAT_EQ(bar->antenna->getScaleX(), -1);
}

// Every item's button follows the bar; only the battery keeps its bright look while disabled.
TEST_F(StatusBarTest, SwitchingTheBarSwitchesEveryItemButton) {
  StatusBar* bar = runBar();
  for (auto item : {STATUS_ITEM_BATTERY, STATUS_ITEM_TIME, STATUS_ITEM_ANTENNA, STATUS_ITEM_FLAG})
    bar->addItem(item);
  // The three buttons are used without further checks below, so the test stops here if one is
  // missing.
  ASSERT_NE(bar->battery->button, nullptr);
  ASSERT_NE(bar->timeStatus->button, nullptr);
  ASSERT_NE(bar->antenna->button, nullptr);
  bar->setStatusBarEnabled(false);
  EXPECT_FALSE(bar->battery->button->isEnabled());
  EXPECT_TRUE(bar->battery->button->isBright());
  for (engine::ui::Button* button : {bar->timeStatus->button, bar->antenna->button}) {
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isBright());
  }
  bar->setStatusBarEnabled(true);
  for (engine::ui::Button* button :
       {bar->battery->button, bar->timeStatus->button, bar->antenna->button}) {
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isBright());
  }
}

// The level starts at 4 and drops by one at each drain until it reaches 1, where it stays.
TEST_F(StatusBarTest, BatteryDrainsEveryThirtyFiveSecondsDownToOneRedBar) {
  StatusBar* bar = runBar();
  bar->addBattery();
  Battery* battery = bar->battery;
  ASSERT_EQ(battery->bars.size(), 4u);
  EXPECT_EQ(litBars(battery), 4);
  EXPECT_EQ(battery->bars[0]->getColor(), kGreen);

  struct Step {
    int level;
    int lit;
    engine::Color3B colour;
  };
  // The values after each of four drains. The last row repeats the one before it, because the
  // fourth drain finds the level already at 1.
  const Step steps[] = {{3, 3, kGreen}, {2, 2, kYellow}, {1, 1, kRed}, {1, 1, kRed}};
  // One step short of 35 s nothing has drained; the single frame after it brings the first drain.
  stepSeconds(35 - kStep);
  EXPECT_EQ(BatteryManager::getBatteryLevel(), 4);
  stepFrames(1);
  for (const Step& step : steps) {
    EXPECT_EQ(BatteryManager::getBatteryLevel(), step.level);
    stepSeconds(0.5f);  // the tint (0.2 s + 0.1 s) and the fade (0.2 s) are over
    EXPECT_EQ(litBars(battery), step.lit);
    EXPECT_EQ(battery->bars[0]->getColor(), step.colour);
    // Together with the half second above this makes 35 s, so each pass begins right at the next
    // drain.
    stepSeconds(34.5f);
  }
}

TEST_F(StatusBarTest, TappingTheBatteryRechargesItOnceEveryHalfSecond) {
  StatusBar* bar = runBar();
  bar->addBattery();
  Battery* battery = bar->battery;
  // Starts from a nearly empty battery so that recharging makes a visible difference. The level is
  // stored outside the bar, and setBattery brings the bars in line with it.
  BatteryManager::setBatteryLevel(1);
  bar->setBattery();
  // Places the tap a quarter of a second before the drain due at 35 s. The busy half second then
  // lasts until 35.25 s and covers that drain.
  stepSeconds(34.75f);
  tapNode(battery->button);
  // A recharge gives 5, one more than the four bars can show.
  EXPECT_EQ(BatteryManager::getBatteryLevel(), 5);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"battery-charge.mp3"});
  // The bars pop in from the left.
  EXPECT_FLOAT_EQ(battery->bars[3]->getScale(), 0);

  // Within the half second a tap is logged and does nothing else, and the drain is skipped.
  stepSeconds(0.125f);
  tapNode(battery->button);
  stepSeconds(0.25f);  // the drain tick at 35 s falls inside the busy half second
  // It is now 0.375 s after the tap: the first bar has its full size while the last is still
  // growing, which proves the order.
  EXPECT_FLOAT_EQ(battery->bars[0]->getScale(), 1);
  EXPECT_LT(battery->bars[3]->getScale(), 1);
  // Had the drain at 35 s taken effect, the level would be 4.
  EXPECT_EQ(BatteryManager::getBatteryLevel(), 5);
  EXPECT_EQ(soundsPlayed().size(), 1u);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"STATUS_BAR_BATTERY_BUTTON_PRESSED",
                                                    "STATUS_BAR_BATTERY_BUTTON_PRESSED"}));
  // The bars are lit in full from the start of the effect; only their scale is still changing.
  EXPECT_EQ(litBars(battery), 4);
  EXPECT_EQ(battery->bars[0]->getColor(), kGreen);

  // A touch that does not end on the button does nothing.
  clearEvents();
  const engine::Vec2 on = centreOf(battery->button);
  touchBegan(1, on);
  // The press begins on the button but is released far from it, so it does not count as a tap.
  touchEnded(1, engine::Vec2(10, 10));
  EXPECT_TRUE(events().empty());
}

TEST_F(StatusBarTest, ClockShowsLocalTimeEverySecondAndPulsesWhenTapped) {
  struct Row {
    int hour, minute;
    const char* text;
  };
  for (const Row& row :
       {Row{9, 5, "09:05"}, Row{0, 0, "00:00"}, Row{23, 59, "23:59"}, Row{12, 30, "12:30"}}) {
    // Only hour and minute are set and the rest stays zero. The rows check the leading zeros and
    // midnight, which reads 00:00.
    std::tm time{};
    time.tm_hour = row.hour;
    time.tm_min = row.minute;
    EXPECT_EQ(TimeStatus::formatTime(time), row.text);
  }

  // Fixed before the clock item is created, because the item shows the time at once and does not
  // wait for its first tick.
  engine::Clock::setFixedTimeOfDay(7, 5);
  StatusBar* bar = runBar();
  bar->addTimeStatus();
  TimeStatus* clock = bar->timeStatus;
  ASSERT_NE(clock->label, nullptr);
  EXPECT_EQ(clock->label->getString(), "07:05");
  EXPECT_EQ(clock->label->getFontName(), "HelveticaNeue-Bold.ttf");
  EXPECT_FLOAT_EQ(clock->label->getFontSize(), 0.6f * imageSize("status-empty-button.png").height);
  EXPECT_EQ(clock->label->getTextColor(), engine::Color4B(32, 62, 68, 255));
  engine::Clock::setFixedTimeOfDay(23, 59);
  // The time has changed but no full second has passed, so the old text must still be there.
  stepSeconds(0.75f);
  EXPECT_EQ(clock->label->getString(), "07:05");
  stepSeconds(0.25f);  // the tick, a second after the set-up
  EXPECT_EQ(clock->label->getString(), "23:59");

  tapNode(clock->button);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"time.mp3"});
  stepSeconds(0.5f);
  // Half a second into the pulse the clock is away from its normal size. After 1.5 s in all it
  // must be back at exactly 1.
  EXPECT_NE(clock->getScale(), 1.0f);
  tapNode(clock->button);  // busy: logged only
  stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(clock->getScale(), 1.0f);
  EXPECT_EQ(soundsPlayed().size(), 1u);
  // Both taps were recorded, although only the first one played a sound.
  EXPECT_EQ(eventNames().size(), 2u);
  tapNode(clock->button);  // the 1.5 s are over
  EXPECT_EQ(soundsPlayed().size(), 2u);
}

TEST_F(StatusBarTest, FlagFollowsTheChosenLanguage) {
  StatusBar* bar = runBar();
  ThemeManager::setCurrentLanguage("German");
  bar->addFlag();
  ASSERT_NE(bar->flagStatus->flagSprite, nullptr);
  // Reads the sprite anew on each call, since setFlag may put another one in its place.
  auto path = [&] { return bar->flagStatus->flagSprite->getTexture()->getPath(); };
  EXPECT_NE(path().find("localization/German/Flag.png"), std::string::npos);
  // A language without a flag falls back to the English one.
  ThemeManager::setCurrentLanguage("Klingon");
  bar->setFlag();
  EXPECT_NE(path().find("localization/English/Flag.png"), std::string::npos);
  // The earlier flag must be gone and not lie hidden beneath the new one.
  EXPECT_EQ(bar->flagStatus->getChildrenCount(), 1u);
}

TEST_F(StatusBarTest, AFlagThatCannotBeLoadedLeavesAnEmptyItem) {
  engine::FileUtils::getInstance()->setSearchPaths({"generic", "sounds"});  // no images at all
  StatusBar* bar = runBar();
  bar->addTimeStatus();
  bar->addBattery();
  bar->addFlag();
  EXPECT_EQ(bar->flagStatus->flagSprite, nullptr);
  // The flag item exists without a sprite here, so each of these updates must cope with missing
  // images.
  bar->setFlag();
  bar->setBattery();
  bar->setStatusBarEnabled(true);
  // Long enough for the clock's ticks and the drain at 35 s to run on items that have no images.
  stepSeconds(36);
  EXPECT_GT(logs.errorCount(), 0u);
}

TEST_F(StatusBarTest, AntennaNeverKeepsItsLevel) {
  StatusBar* bar = runBar();
  bar->addAntenna();
  Antenna* antenna = bar->antenna;
  // A new antenna starts between 3 and 5, while later changes may go down to 1.
  EXPECT_GE(antenna->level, 3);
  EXPECT_LE(antenna->level, 5);
  ASSERT_EQ(antenna->bars.size(), 5u);
  // The levels are random, so fifty rounds make it very likely that a repeated level would be
  // caught.
  for (int i = 0; i < 50; ++i) {
    const int before = antenna->level;
    antenna->setAntenna(false);
    EXPECT_NE(antenna->level, before);
    EXPECT_GE(antenna->level, 1);
    EXPECT_LE(antenna->level, 5);
  }
  stepSeconds(2.0f);  // the fades of those changes are over
  // Sets the level directly so that the first prepared draw collides with it.
  antenna->level = 5;
  // The first draw gives 5, the current level, so it draws again.
  int draws = 0;
  // The level is the drawn number plus one. The first draw, 4, gives 5 and is rejected; the
  // second, 1, gives 2.
  engine::setArc4randomSource([&draws] { return draws++ == 0 ? 4u : 1u; });
  antenna->setAntenna(false);
  EXPECT_EQ(antenna->level, 2);
  // Waits for the fades to end, since the count below takes only bars at full opacity.
  stepSeconds(1.5f);
  int lit = 0;
  for (auto* b : antenna->bars)
    lit += b->getOpacity() == 255 ? 1 : 0;
  EXPECT_EQ(lit, 2);
}

}  // namespace
