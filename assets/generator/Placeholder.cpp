#include "Placeholder.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

int borderFor(int w, int h) {
  return std::clamp(std::min(w, h) / 25, 1, 6);
}

// The contacts page image: the page colour with six round windows cut out where the
// portraits stand (two columns, three rows spaced by a fraction of the page width).
void cutPortraitWindows(Canvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const float radius = 0.16f * w;
  const float xs[] = {0.316f * w, w - 0.316f * w};
  const float ys[] = {h / 2 + 0.348f * w, h / 2, h / 2 - 0.348f * w};  // from the bottom edge
  for (float yUp : ys) {
    for (float x : xs) {
      const float y = h - yUp;  // canvas rows grow downwards
      c.fillEllipse(x, y, radius + 6, radius + 6, Rgba{255, 255, 255, 255});
      c.clearEllipse(x, y, radius, radius);
    }
  }
}

// A soft round particle, white at the centre and fading to nothing at the edge.
void paintDot(Canvas& c, Rgba colour) {
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
  const float r = std::min(cx, cy);
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d < 1.0f) c.blend(x, y, colour, (1.0f - d) * (1.0f - d));
    }
  }
}

}  // namespace

void paintLabelledBox(Canvas& c, int x, int y, int w, int h, Rgba fill, const std::string& label,
                      TextPainter& text) {
  const int border = borderFor(w, h);
  c.fillRect(x, y, w, h, fill);
  c.strokeRect(x, y, w, h, border, darker(fill, 0.6f));
  if (!label.empty())
    text.drawCentred(c, label, x + 2 * border, y + border, w - 4 * border, h - 2 * border,
                     contrastingInk(fill));
}

Canvas paintPlaceholder(const ImageSpec& s, TextPainter& text) {
  Canvas c(s.width, s.height);
  const int w = s.width, h = s.height;
  switch (s.style) {
    case Style::Clear:
      break;  // every pixel stays fully transparent
    case Style::Plain:
      c.fillRect(0, 0, w, h, s.colour);
      break;
    case Style::Box:
      paintLabelledBox(c, 0, 0, w, h, s.colour, s.label, text);
      break;
    case Style::Round: {
      const float border = static_cast<float>(borderFor(w, h)) + 1.0f;
      c.fillEllipse(w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, s.colour);
      c.fillEllipse(w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, darker(s.colour, 0.6f), border);
      // The label box is the square inscribed in the ellipse.
      if (!s.label.empty())
        text.drawCentred(c, s.label, static_cast<int>(w * 0.15f), static_cast<int>(h * 0.15f),
                         static_cast<int>(w * 0.7f), static_cast<int>(h * 0.7f),
                         contrastingInk(s.colour));
      break;
    }
    case Style::Frame:
      c.strokeRect(0, 0, w, h, std::max(2, std::min(w, h) / 14), s.colour);
      break;
    case Style::Dot:
      paintDot(c, s.colour);
      break;
    case Style::Text: {
      const Rgba ink = s.colour.a == 0 ? Rgba{38, 50, 56, 255} : s.colour;
      text.drawCentred(c, s.label, 0, 0, w, h, ink);
      break;
    }
    case Style::Windows:
      // No border: the page is scaled to cover the screen, and a border would show at its edges.
      c.fillRect(0, 0, w, h, s.colour);
      cutPortraitWindows(c);
      if (!s.label.empty())
        text.drawCentred(c, s.label, 0, h / 40, w, h / 14, contrastingInk(s.colour));
      break;
  }
  return c;
}

}  // namespace assetgen
