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
    {"rateIn2", [](float t) { return rateIn(t, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"rateOut2", [](float t) { return rateOut(t, 2); }, {0, 0.5f, 0.7071068f, 0.8660254f, 1}},
    {"rateInOut2", [](float t) { return rateInOut(t, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"backIn", backIn, {0, -0.0641365f, -0.0876975f, 0.1825903f, 1}},
    {"backOut", backOut, {0, 0.8174097f, 1.0876975f, 1.0641365f, 1}},
    {"backInOut", backInOut, {0, -0.0996818f, 0.5f, 1.0996818f, 1}},
    {"bounceIn", bounceIn, {0, 0.0273438f, 0.234375f, 0.5273438f, 1}},
    {"bounceOut", bounceOut, {0, 0.4726563f, 0.765625f, 0.9726563f, 1}},
    {"bounceInOut", bounceInOut, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {"exponentialIn", exponentialIn, {0, 0.0055243f, 0.03125f, 0.1767767f, 1}},
    {"exponentialOut", exponentialOut, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {"exponentialInOut", exponentialInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"elasticOut",
     [](float t) { return elasticOut(t, 0.3f); },
     {0, 0.9116117f, 1.015625f, 1.0055243f, 1}},
    {"quadraticInOut", quadraticInOut, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"cubicOut", cubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
};

INSTANTIATE_TEST_SUITE_P(Curves, EasingTable, ::testing::ValuesIn(kCurves),
                         [](const auto& param) { return param.param.name; });

}  // namespace
