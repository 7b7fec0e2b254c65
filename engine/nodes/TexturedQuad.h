#pragma once

#include "engine/nodes/Texture2D.h"
#include "engine/renderer/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

// `rectInPoints` of `texture` in texture pixels, as quads name it; an empty rect stays empty
// (all of the texture).
inline Rect texturePixelRect(const Texture2D& texture, const Rect& rectInPoints) {
  if (!(rectInPoints.size.width > 0 && rectInPoints.size.height > 0)) return Rect();
  const Size points = texture.getContentSize();
  float sx = points.width > 0 ? texture.getPixelsWide() / points.width : 1;
  float sy = points.height > 0 ? texture.getPixelsHigh() / points.height : 1;
  return Rect(rectInPoints.origin.x * sx, rectInPoints.origin.y * sy, rectInPoints.size.width * sx,
              rectInPoints.size.height * sy);
}

// Adds the draw command of a node that shows `texture` (or its `pixelRect`, from
// texturePixelRect; empty: all of it) stretched over its content size, tinted by its displayed
// colour and opacity. Made in place: a command built aside and copied in cost more than the rest
// of the drawing.
inline void addTexturedQuad(DrawList& list, const Node& node, const Texture2D& texture,
                            const AffineTransform& nodeToWorld, const Rect& pixelRect = Rect(),
                            bool flippedX = false, bool flippedY = false) {
  list.addQuad(nodeToWorld, node.getContentSize(), texture.getKey(), pixelRect,
               Color4B(node.getDisplayedColor(), node.getDisplayedOpacity()), flippedX, flippedY);
}

}  // namespace engine
