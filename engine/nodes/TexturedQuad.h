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
// colour and opacity. Written in place: a command built aside and copied in cost more than the
// rest of the drawing.
inline QuadCommand& addTexturedQuad(DrawList& list, const Node& node, const Texture2D& texture,
                                    const AffineTransform& nodeToWorld,
                                    const Rect& pixelRect = Rect()) {
  QuadCommand& quad = list.addQuad();
  quad.transform = nodeToWorld;
  quad.size = node.getContentSize();
  quad.texture = texture.getKey();
  quad.textureRect = pixelRect;
  quad.color = Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
  return quad;
}

}  // namespace engine
