// An RGBA pixel buffer with the few drawing operations the placeholders need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Source-over blending of one pixel; coverage scales the colour's alpha (0..1).
  void blend(int x, int y, Rgba colour, float coverage = 1.0f);
  // Replaces pixels, alpha included (used to cut transparent holes).
  void set(int x, int y, Rgba colour);

  void fillRect(int x, int y, int w, int h, Rgba colour);
  void strokeRect(int x, int y, int w, int h, int thickness, Rgba colour);
  // Anti-aliased ellipse inscribed in the box; a positive thickness draws only the ring.
  void fillEllipse(float cx, float cy, float rx, float ry, Rgba colour, float thickness = 0.0f);
  // Makes an ellipse fully transparent.
  void clearEllipse(float cx, float cy, float rx, float ry);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

// Colour helpers shared by the image and atlas placeholders.
Rgba darker(Rgba c, float factor);
// Black or white, whichever reads better on the given background.
Rgba contrastingInk(Rgba background);
// A stable, well-saturated colour for a name (used where no colour is listed).
Rgba colourForName(const std::string& name);

}  // namespace assetgen
