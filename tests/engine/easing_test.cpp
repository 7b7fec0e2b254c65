#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Easing.h"

namespace {

using namespace engine::easing;

struct Curve {
  std::string name;
  std::function<float(float)> f;
  float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

class EasingTable : public ::testing::TestWithParam<Curve> {};

TEST_P(EasingTable, MatchesReferenceValues) {
  const Curve& curve = GetParam();
  const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(curve.f(ts[i]), curve.at[i], 2e-6) << curve.name << " at t = " << ts[i];
  }
}

const std::vector<Curve> kCurves = {
    {"sineIn", sineIn, {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
    {"sineOut", sineOut, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"sineInOut", sineInOut, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"backIn", backIn, {0, -0.0641365f, -0.0876975f, 0.1825903f, 1}},
    {"backOut", backOut, {0, 0.8174097f, 1.0876975f, 1.0641365f, 1}},
};

INSTANTIATE_TEST_SUITE_P(Curves, EasingTable, ::testing::ValuesIn(kCurves),
                         [](const auto& param) { return param.param.name; });

}  // namespace
