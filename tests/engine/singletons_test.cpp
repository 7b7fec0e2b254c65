#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Singletons.h"

namespace {

std::vector<std::string>& resetsRun() {
  static std::vector<std::string> names;
  return names;
}

const engine::StateReset kRecordedStateReset([] { resetsRun().push_back("start value"); });

// A singleton goes once, with the reset after its creation; a start value comes back at every
// reset, after the singletons, which may still read it while they go.
TEST(SingletonResetTest, SingletonsGoOnceAndStartValuesComeBackEveryTime) {
  engine::resetSingletons();
  resetsRun().clear();
  engine::registerSingletonReset([] { resetsRun().push_back("first"); });
  engine::registerSingletonReset([] { resetsRun().push_back("second"); });
  engine::resetSingletons();
  engine::resetSingletons();
  EXPECT_EQ(resetsRun(),
            (std::vector<std::string>{"second", "first", "start value", "start value"}));
}

}  // namespace
