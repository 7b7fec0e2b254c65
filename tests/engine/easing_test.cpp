#include <gtest/gtest.h>

#include <cmath>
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

TEST(Easing, EveryCurveEndsExactlyAtZeroAndOne) {
  for (const Curve& curve : kCurves) {
    EXPECT_EQ(curve.f(0), 0) << curve.name;
    EXPECT_EQ(curve.f(1), 1) << curve.name;
  }
}

struct SineCurve {
  const char* name;
  float (*f)(float);
  double (*exact)(double);
};

const double kPi = 3.14159265358979323846;
const SineCurve kSineCurves[] = {
    {"sineIn", sineIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {"sineOut", sineOut, [](double t) { return std::sin(t * kPi / 2); }},
    {"sineInOut", sineInOut, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
};

// Inside (0, 1) the sine curves are polynomials of their own, not libm's: over the whole range
// they stay within float rounding of the formula in double, under one float step at 1 (1.19e-7;
// the same formulas through libm's float cos and sin are off by up to 1.36e-7).
TEST(Easing, SineCurvesStayWithinFloatRoundingOfTheFormula) {
  constexpr int kSamples = 1 << 20;  // every multiple of 2^-20, exact in float
  constexpr double kTolerance = 1e-7;
  for (const SineCurve& curve : kSineCurves) {
    double worst = 0;
    float worstAt = 0;
    auto check = [&](float t) {
      double error = std::fabs(curve.f(t) - curve.exact(t));
      if (error > worst) {
        worst = error;
        worstAt = t;
      }
    };
    for (int i = 0; i <= kSamples; ++i)
      check(static_cast<float>(i) / kSamples);
    // Near the ends, where floats lie closest together (near 0) and farthest apart (near 1).
    for (float t = 1e-30f; t < 1e-3f; t *= 1.01f)
      check(t);
    for (int k = 1; k <= 1 << 16; ++k)
      check(1 - static_cast<float>(k) * 0x1p-24f);
    EXPECT_LE(worst, kTolerance) << curve.name << " at t = " << worstAt;
  }
}

// Progress beyond [0, 1] (an easing fed by one that overshoots) keeps to the textbook formula.
TEST(Easing, SineCurvesOutsideTheRangeFollowTheFormula) {
  for (const SineCurve& curve : kSineCurves) {
    for (float t : {-0.5f, -0.1f, 1.1f, 1.5f, 2.0f}) {
      EXPECT_NEAR(curve.f(t), curve.exact(t), 2e-7) << curve.name << " at t = " << t;
    }
  }
}

}  // namespace
