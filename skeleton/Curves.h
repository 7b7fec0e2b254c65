#pragma once

#include <cstdint>
#include <vector>

namespace skeleton {

// The curves of one timeline: the curve of frame i shapes the way from key i to key i + 1.
// Bezier curves are sampled once at load so that evaluating them costs a short scan.
class Curves {
 public:
  static constexpr int kBezierSamples = 10;

  void addLinear();
  void addStepped();
  // Control points of a cubic from (0, 0) to (1, 1).
  void addBezier(float cx1, float cy1, float cx2, float cy2);

  // Maps the linear fraction t (0..1) between frame's key and the next to the eased fraction.
  float percent(int frame, float t) const;
  int size() const { return static_cast<int>(_types.size()); }

 private:
  enum class Type : uint8_t { Linear, Stepped, Bezier };
  std::vector<Type> _types;
  std::vector<int> _sampleStart;  // per frame: first sample index of its bezier, else -1
  std::vector<float> _samples;    // x, y pairs
};

}  // namespace skeleton
