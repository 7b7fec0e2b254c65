/*
 * Draws shapes into a row-by-row RGBA buffer, four bytes a pixel, with alpha not premultiplied.
 * Rectangles and ellipses work out which pixels they touch and pass each to blend, while
 * clearEllipse goes through set, because blending a transparent colour would change nothing. Both
 * pixel methods ignore positions outside the canvas, so shapes may overlap its edges. The free
 * functions at the end derive colours and keep no state.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// All bytes start at zero, so a new canvas is fully transparent. The cast comes first so that the
// product is computed in size_t, not int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = (c.a / 255.0f) * std::clamp(coverage, 0.0f, 1.0f);
  // Leaving here also keeps oa above zero, and mix divides by it.
  if (sa <= 0.0f) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float da = p[3] / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto mix = [&](uint8_t s, uint8_t d) {
    // Each colour is weighted by its own alpha: 200 at half alpha over an opaque 100 gives 200 x
    // 0.5 + 100 x 0.5 = 150.
    return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.0f - sa)) / oa));
  };
  p[0] = mix(c.r, p[0]);
  p[1] = mix(c.g, p[1]);
  p[2] = mix(c.b, p[2]);
  p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i)
      blend(i, j, c);
}

void Canvas::strokeRect(int x, int y, int w, int h, int t, Rgba c) {
  fillRect(x, y, w, t, c);
  fillRect(x, y + h - t, w, t, c);
  // The side strips leave out the rows of the top and bottom strips. Otherwise a translucent
  // colour would be blended twice in the corners and look denser there.
  fillRect(x, y + t, t, h - 2 * t, c);
  fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

namespace {

// Signed distance (in pixels, roughly) of a point from an ellipse's outline; negative inside.
float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
  const float dx = (px - cx) / rx;
  const float dy = (py - cy) / ry;
  const float k = std::sqrt(dx * dx + dy * dy);
  // Exact for a circle, an estimate otherwise: with radii 20 and 10, a point 1 pixel beyond the
  // long end gives 0.05 x 10 = 0.5.
  return (k - 1.0f) * std::min(rx, ry);
}

}  // namespace

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c, float thickness) {
  if (rx <= 0.0f || ry <= 0.0f) return;
  const int x0 = std::max(0, static_cast<int>(cx - rx - 1));
  const int x1 = std::min(width_ - 1, static_cast<int>(cx + rx + 1));
  const int y0 = std::max(0, static_cast<int>(cy - ry - 1));
  const int y1 = std::min(height_ - 1, static_cast<int>(cy + ry + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = ellipseDistance(x + 0.5f, y + 0.5f, cx, cy, rx, ry);
      // The edge fades over one pixel around the outline: full at d = -0.5, half at 0, none at
      // 0.5.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // A second fade cuts out the inside: with thickness 3, coverage is half at d = -3 and none
      // from -3.5 inwards.
      if (thickness > 0.0f)
        coverage = std::min(coverage, std::clamp(d + thickness + 0.5f, 0.0f, 1.0f));
      blend(x, y, c, coverage);
    }
  }
}

void Canvas::clearEllipse(float cx, float cy, float rx, float ry) {
  for (int y = std::max(0, static_cast<int>(cy - ry));
       y <= std::min(height_ - 1, static_cast<int>(cy + ry)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - rx));
         x <= std::min(width_ - 1, static_cast<int>(cx + rx)); ++x)
      if (ellipseDistance(x + 0.5f, y + 0.5f, cx, cy, rx, ry) <= 0.0f) set(x, y, Rgba{0, 0, 0, 0});
}

Rgba darker(Rgba c, float f) {
  auto d = [f](uint8_t v) { return static_cast<uint8_t>(std::lround(v * f)); };
  return Rgba{d(c.r), d(c.g), d(c.b), c.a};
}

Rgba contrastingInk(Rgba bg) {
  // The weights add up to 1, so the result stays within 0..255. Pure yellow gives about 226 and
  // gets dark ink, pure red about 76 and gets white.
  const float luma = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
  return luma > 150.0f ? Rgba{20, 20, 20, 255} : Rgba{255, 255, 255, 255};
}

Rgba colourForName(const std::string& name) {
  // FNV-1a keeps the colour stable from run to run and spreads neighbouring names apart.
  uint32_t h = 2166136261u;
  for (unsigned char ch : name)
    h = (h ^ ch) * 16777619u;
  const float hue = static_cast<float>(h % 360);
  const float s = 0.55f, v = 0.88f;
  const float c = v * s;
  const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  if (hue < 60)
    r = c, g = x;
  else if (hue < 120)
    r = x, g = c;
  else if (hue < 180)
    g = c, b = x;
  else if (hue < 240)
    g = x, b = c;
  else if (hue < 300)
    r = x, b = c;
  else
    r = c, b = x;
  // Lifts all channels so that the largest equals v. Here m is 0.396, so every channel lies
  // between 101 and 224.
  const float m = v - c;
  auto byte = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255.0f)); };
  return Rgba{byte(r), byte(g), byte(b), 255};
}

}  // namespace assetgen
