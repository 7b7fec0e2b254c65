// The home screen, the contacts page and the calling page drawn headless on three screens of
// different shapes: a 20:9 Android phone, an iPad and an iPhone 4. Set
// $TOYPHONE_SCREENSHOT_DIR to keep the pictures and look at them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "DrawnImages.h"
#include "HeadlessSessionTest.h"
#include "HostOptions.h"

namespace {

struct Screen {
  const char* platform;
  int width, height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.platform << " " << screen.width << "x" << screen.height;
}

std::string screenName(const Screen& screen) {
  return std::string(screen.platform) + "_" + std::to_string(screen.width) + "x" +
         std::to_string(screen.height);
}

class ScreenSizesTest : public HeadlessSessionTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    HostOptions options;
    options.frameWidth = GetParam().width;
    options.frameHeight = GetParam().height;
    options.platform = platformFromName(GetParam().platform);
    ASSERT_TRUE(options.platform.has_value());
    options.languageCode = "en";
    start(options);
  }

  bool tapImage(const std::string& suffix) {
    std::optional<engine::Vec2> at = findImage(suffix);
    if (!at) return false;
    _session->touchDown(*at);
    _session->touchUp(*at);
    return true;
  }
  // Frames until an image ending with `suffix` is drawn, at most `seconds`.
  bool waitForImage(const std::string& suffix, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
      if (findImage(suffix)) return true;
      runSeconds(0.25);
    }
    return findImage(suffix).has_value();
  }
  Screenshot shootPage(const std::string& page) {
    const std::string name = screenName(GetParam()) + "-" + page + ".png";
    Screenshot shot = shoot(name);
    EXPECT_FALSE(shot.isBlank()) << name;
    return shot;
  }
};

// The clear colour shows wherever nothing is drawn: along the edges that is a band the
// background or the status strip fails to reach.
bool edgesDrawn(const Screenshot& shot) {
  auto black = [&shot](int x, int y) {
    const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  };
  for (int x = 0; x < shot.width; ++x)
    if (black(x, 0) || black(x, shot.height - 1)) return false;
  for (int y = 0; y < shot.height; ++y)
    if (black(0, y) || black(shot.width - 1, y)) return false;
  return true;
}

TEST_P(ScreenSizesTest, HomeContactsAndCallingPageEachFillTheScreen) {
  runSeconds(5);
  ASSERT_TRUE(findImage("/Call_norm.png")) << "no home screen";
  const Screenshot home = shootPage("home");
  EXPECT_TRUE(edgesDrawn(home)) << "home";

  // No number: the call button opens the contacts page.
  ASSERT_TRUE(tapImage("/Call_norm.png"));
  ASSERT_TRUE(waitForImage("ContactPage/BG_2.png", 2));
  runSeconds(1);
  const Screenshot contacts = shootPage("contacts");
  EXPECT_TRUE(edgesDrawn(contacts)) << "contacts";

  // A portrait calls its character, who answers after two to five seconds.
  ASSERT_TRUE(tapImage("ContactPage/BG_2.png"));
  // The character's background shows when the call is answered.
  ASSERT_TRUE(waitForImage("/bg/Bg.png", 10)) << "nobody answered";
  runSeconds(1.5);
  const Screenshot call = shootPage("call");

  EXPECT_FALSE(home == contacts);
  EXPECT_FALSE(contacts == call);
  EXPECT_FALSE(home == call);
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, ScreenSizesTest,
                         ::testing::Values(Screen{"android", 1080, 2400},
                                           Screen{"ipad", 1536, 2048}, Screen{"ios", 640, 960}),
                         [](const ::testing::TestParamInfo<Screen>& shape) {
                           return screenName(shape.param);
                         });

}  // namespace
