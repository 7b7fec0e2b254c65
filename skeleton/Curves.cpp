/*
 * Keeps one easing curve per frame and evaluates it. Each add call appends to both _types and
 * _sampleStart, so call order decides which frame a curve belongs to.
 */
#include "skeleton/Curves.h"

#include <algorithm>

namespace skeleton {

void Curves::addLinear() {
  _types.push_back(Type::Linear);
  _sampleStart.push_back(-1);
}

void Curves::addStepped() {
  _types.push_back(Type::Stepped);
  _sampleStart.push_back(-1);
}

void Curves::addBezier(float cx1, float cy1, float cx2, float cy2) {
  _types.push_back(Type::Bezier);
  _sampleStart.push_back(static_cast<int>(_samples.size()));
  // Starts at 1 because percent supplies the point (0, 0) itself.
  for (int i = 1; i <= kBezierSamples; ++i) {
    float s = static_cast<float>(i) / kBezierSamples;
    float u = 1 - s;
    // Cubic Bernstein form with the end points fixed at (0, 0) and (1, 1).
    float b1 = 3 * u * u * s, b2 = 3 * u * s * s, b3 = s * s * s;
    _samples.push_back(b1 * cx1 + b2 * cx2 + b3);
    _samples.push_back(b1 * cy1 + b2 * cy2 + b3);
  }
}

float Curves::percent(int frame, float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // A frame without a curve eases linearly.
  if (frame < 0 || frame >= size()) return t;
  switch (_types[frame]) {
    case Type::Linear:
      return t;
    case Type::Stepped:
      return 0;
    case Type::Bezier:
      break;
  }
  const float* s = &_samples[_sampleStart[frame]];
  float prevX = 0, prevY = 0;
  for (int i = 0; i < kBezierSamples; ++i, s += 2) {
    if (s[0] >= t) {
      float span = s[0] - prevX;
      // Between samples (0.2, 0.1) and (0.4, 0.5), t = 0.3 gives 0.1 + 0.4 * 0.1 / 0.2 = 0.3. A
      // zero span takes the sample's y instead of dividing by zero.
      return span > 0 ? prevY + (s[1] - prevY) * (t - prevX) / span : s[1];
    }
    prevX = s[0];
    prevY = s[1];
  }
  // Control points outside 0..1 can leave the last sample short of t: finish on the line to 1.
  float span = 1 - prevX;
  return span > 0 ? prevY + (1 - prevY) * (t - prevX) / span : 1;
}

}  // namespace skeleton
