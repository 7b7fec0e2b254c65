/*
 * Walks the scene tree with an accumulated transform and turns video players and web views into
 * rectangles and text in a draw list. walk() finds the nodes and hands each to its panel function,
 * which falls back to the visible rectangle when the node has no size of its own. The camera panel
 * is appended after the walk, so it lies over the others. Nothing is kept between calls.
 */
#include "PlatformViews.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/VideoPlayer.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Node.h"

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::DrawList;
using engine::Rect;
using engine::Size;

void addPanel(DrawList& out, const AffineTransform& transform, const Size& size,
              const Color4B& color) {
  out.add(engine::RectCommand{transform, size, color});
}

// The transform's origin is the lower left corner of `box`, and the text is centred in the box
// both ways.
void addLabel(DrawList& out, const AffineTransform& transform, const Size& box,
              const std::string& text, float fontSize, const Color4B& color,
              const std::string& font) {
  engine::TextCommand label;
  label.transform = transform;
  label.fontFile = font;
  label.fontSize = fontSize;
  label.color = color;
  label.hAlignment = engine::TextHAlignment::CENTER;
  label.vAlignment = engine::TextVAlignment::CENTER;
  label.dimensions = box;
  out.addText(label, text);
}

AffineTransform at(const Rect& rect) {
  AffineTransform transform;
  transform.tx = rect.origin.x;
  transform.ty = rect.origin.y;
  return transform;
}

void videoPanel(const engine::ui::VideoPlayer& player, const AffineTransform& toWorld,
                const PlatformViewsState& state, DrawList& out) {
  Size size = player.getContentSize();
  AffineTransform transform = toWorld;
  // A full-screen player, or one without a size, covers the visible rectangle, and its place in
  // the scene no longer counts.
  if (player.isFullScreenEnabled() || size.width <= 0 || size.height <= 0) {
    size = state.visibleRect.size;
    transform = at(state.visibleRect);
  }
  // The text grows with the panel: a width of 280 gives size 20, while 140 would give 10 and is
  // raised to 12.
  float fontSize = std::max(12.0f, size.width / 14);
  addPanel(out, transform, size, Color4B(24, 28, 48, 255));
  char time[64];
  std::snprintf(time, sizeof time, "%.1f / %.1f s", player.getCurrentTime(), player.getDuration());
  // Each line's box is two font sizes high and the boxes stack without overlap. For height 200 and
  // size 20 the middle is 100, so the title spans 120 to 160, the file name 80 to 120 and the time
  // 40 to 80.
  Size line(size.width, fontSize * 2);
  float middle = size.height / 2;
  addLabel(out, transform.translate(0, middle + fontSize), line, "intro video", fontSize * 1.4f,
           Color4B(255, 220, 120, 255), state.font);
  addLabel(out, transform.translate(0, middle - fontSize), line, player.getFileName(), fontSize,
           Color4B::WHITE, state.font);
  addLabel(out, transform.translate(0, middle - fontSize * 3), line, time, fontSize,
           Color4B(180, 190, 220, 255), state.font);
}

void webPanel(const engine::ui::WebView& web, const AffineTransform& toWorld,
              const PlatformViewsState& state, DrawList& out) {
  Size size = web.getContentSize();
  AffineTransform transform = toWorld;
  if (size.width <= 0 || size.height <= 0) {
    size = state.visibleRect.size;
    transform = at(state.visibleRect);
  }
  float fontSize = std::max(10.0f, size.width / 30);
  // The address bar's height follows the font: a width of 600 gives size 20 and a bar of 50. With
  // y up, it starts at height - 50 to sit at the top.
  float bar = fontSize * 2.5f;
  addPanel(out, transform, size, Color4B(250, 250, 250, 255));
  addPanel(out, transform.translate(0, size.height - bar), Size(size.width, bar),
           Color4B(210, 214, 222, 255));
  std::string address = web.getCurrentURL();
  // The prefix makes the address non-empty, so "about:blank" appears only when nothing is loading.
  if (web.isLoading()) address = "loading... " + address;
  addLabel(out, transform.translate(0, size.height - bar), Size(size.width, bar),
           address.empty() ? "about:blank" : address, fontSize, Color4B(30, 30, 30, 255),
           state.font);
  addLabel(out, transform.translate(0, size.height / 2), Size(size.width, fontSize * 3), "web page",
           fontSize * 1.5f, Color4B(120, 120, 120, 255), state.font);
}

// An invisible node hides its whole subtree. One that is not running only loses its own panel, and
// its children are still visited. Parents come before children, so a child's panel lies on top.
void walk(const engine::Node* node, const AffineTransform& parentToWorld,
          const PlatformViewsState& state, DrawList& out) {
  if (!node->isVisible()) return;
  AffineTransform toWorld = parentToWorld.concat(node->getNodeToParentAffineTransform());
  if (node->isRunning()) {
    if (auto* player = dynamic_cast<const engine::ui::VideoPlayer*>(node))
      videoPanel(*player, toWorld, state, out);
    else if (auto* web = dynamic_cast<const engine::ui::WebView*>(node))
      webPanel(*web, toWorld, state, out);
  }
  for (const engine::Node* child : node->getChildren())
    walk(child, toWorld, state, out);
}

}  // namespace

void appendPlatformViews(const engine::Node* scene, const PlatformViewsState& state,
                         DrawList& out) {
  if (scene) walk(scene, AffineTransform::IDENTITY, state, out);
  if (!state.cameraShowing) return;
  // The front camera: a small portrait window in the upper right corner.
  const Rect& visible = state.visibleRect;
  // The panel is 3:4 and sized from the visible width alone: a width of 1000 gives 280 by about
  // 373, with a margin of 30 at the right and 120 at the top.
  Size size(visible.size.width * 0.28f, visible.size.width * 0.28f * 4 / 3);
  float margin = visible.size.width * 0.03f;
  Rect rect(visible.origin.x + visible.size.width - size.width - margin,
            visible.origin.y + visible.size.height - size.height - margin * 4, size.width,
            size.height);
  addPanel(out, at(rect), size, Color4B(60, 60, 60, 230));
  addLabel(out, at(rect), size, "camera", std::max(10.0f, size.width / 6), Color4B::WHITE,
           state.font);
}
