#pragma once

// Easing curves: progress t in [0, 1] to eased progress (0 at 0 and 1 at 1; back leaves [0, 1]
// on the way). Inline: eased actions call them every frame.
namespace engine::easing {
namespace detail {

// Polynomials of our own for the sine curves while progress is inside (0, 1): libm's cosf costs
// several times as much. Chebyshev fits whose own error (under 3e-9) is below float rounding;
// each serves a quarter period and the other quarter is taken from the other, so the results
// near 1 are 1 minus a small term rounded once.

// c3 x^3 + c2 x^2 + c1 x + c0 (Horner's order: the one that keeps the curves' error lowest).
inline float cubic(float x, float c3, float c2, float c1, float c0) {
  return ((c3 * x + c2) * x + c1) * x + c0;
}

// sin(pi u) for 0 <= u <= 1/4.
inline float sinPiQuarter(float u) {
  return u * cubic(u * u, -0.58907510f, 2.54976696f, -5.16770782f, 3.14159264f);
}

// 1 - cos(pi v) for 0 <= v <= 1/4, relative error and all (it is v^2 times a polynomial).
inline float oneMinusCosPiQuarter(float v) {
  float x = v * v;
  return x * cubic(x, -0.23212541f, 1.33513781f, -4.05871057f, 4.93480220f);
}

// sin(pi u) for 0 <= u <= 1/2.
inline float sinPiHalf(float u) {
  return u <= 0.25f ? sinPiQuarter(u) : 1 - oneMinusCosPiQuarter(0.5f - u);
}

// 1 - cos(pi v) for 0 <= v <= 1/2.
inline float oneMinusCosPiHalf(float v) {
  return v <= 0.25f ? oneMinusCosPiQuarter(v) : 1 - sinPiQuarter(0.5f - v);
}

// The curves through libm, for progress outside (0, 1) (an easing fed by one that overshoots)
// and its ends, which they hit exactly.
float sineInAnywhere(float t);
float sineOutAnywhere(float t);
float sineInOutAnywhere(float t);

constexpr float kBackOvershoot = 1.70158f;

// The sine curves for 0 < t < 1.
inline float sineInInside(float t) {
  return oneMinusCosPiHalf(t * 0.5f);
}
inline float sineOutInside(float t) {
  return sinPiHalf(t * 0.5f);
}
inline float sineInOutInside(float t) {
  // Symmetric about (1/2, 1/2); 1 - t is exact from 1/2 up.
  return t <= 0.5f ? oneMinusCosPiHalf(t) * 0.5f : 1 - oneMinusCosPiHalf(1 - t) * 0.5f;
}

}  // namespace detail

// 1 - cos(t pi / 2)
inline float sineIn(float t) {
  return t > 0 && t < 1 ? detail::sineInInside(t) : detail::sineInAnywhere(t);
}
// sin(t pi / 2)
inline float sineOut(float t) {
  return t > 0 && t < 1 ? detail::sineOutInside(t) : detail::sineOutAnywhere(t);
}
// -(cos(pi t) - 1) / 2
inline float sineInOut(float t) {
  return t > 0 && t < 1 ? detail::sineInOutInside(t) : detail::sineInOutAnywhere(t);
}

inline float backIn(float t) {
  const float s = detail::kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}
inline float backOut(float t) {
  const float s = detail::kBackOvershoot;
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace engine::easing
