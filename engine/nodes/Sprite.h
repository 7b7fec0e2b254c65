#pragma once

#include <limits>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// An image, or a rectangle of one, drawn as one textured quad. Its content size is the
// rectangle's size in points (pixels / content scale factor).
class Sprite : public Node {
 public:
  // An empty sprite: no texture, zero size.
  static Sprite* create();
  // Null, with a logged error, when the image is missing or not decodable.
  static Sprite* create(const std::string& fileName);
  // The image's sprite, or an empty one (the error logged) where a screen must go on without it.
  static Sprite* createOrEmpty(const std::string& fileName);
  static Sprite* create(const std::string& fileName, const Rect& rectInPoints);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  bool init() override;
  bool initWithFile(const std::string& fileName);
  bool initWithFile(const std::string& fileName, const Rect& rectInPoints);
  bool initWithTexture(Texture2D* texture, const Rect& rectInPoints);

  // Shows the whole image; a missing image leaves the sprite as it was (error logged).
  void setTexture(const std::string& fileName);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture.get(); }
  void setTextureRect(const Rect& rectInPoints);
  const Rect& getTextureRect() const { return _rect; }

  void setSpriteFrame(SpriteFrame* frame);
  // A new frame of the current texture and rectangle (null for an empty sprite).
  SpriteFrame* getSpriteFrame() const;

  void setFlippedX(bool flipped) { _flippedX = flipped; }
  void setFlippedY(bool flipped) { _flippedY = flipped; }
  bool isFlippedX() const { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }

  // A moving sprite without children, the common case, makes its transform and its quad in one
  // call, the transform kept in registers; any other goes the node's way. Draw is final, since
  // that visit draws the quad itself.
  void visit(DrawList& list, const AffineTransform& parentToWorld) override;
  void draw(DrawList& list, const AffineTransform& transform) final;

 private:
  // Draws, if there is a texture, after making what draw's common path takes as made: the director,
  // the rectangle in texture pixels (made again when the texture, the rectangle or the content
  // scale factor changes, not in every frame: it costs four divisions) and room in the list. Out of
  // line, so that draw calls nothing but this, last, and sets no registers aside. Node-to-world
  // comes in two registers (as madeScaledTransforms leaves it), not by reference, so that visit
  // need not set it aside on its stack for this call.
  [[gnu::cold]] void drawAfterMaking(DrawList& list, node_lanes::Lanes linear,
                                     node_lanes::Lanes moved);
  // Draw's body, inline in visit and draw.
  [[gnu::always_inline]] inline void drawQuad(DrawList& list, node_lanes::Lanes linear,
                                              node_lanes::Lanes moved);
  static constexpr float kPixelRectToMake = std::numeric_limits<float>::quiet_NaN();
  void remakePixelRect() { _pixelRectScale = kPixelRectToMake; }

  Rect _rect;
  // What draw reads, right after the node's fields, which a parent's visit asks for ahead.
  RefPtr<Texture2D> _texture;
  Rect _pixelRect;
  // The content scale factor _pixelRect was made for: not a number (equal to no factor) while it
  // is to be made, and always without a texture, so that one comparison in draw tells all three.
  float _pixelRectScale = kPixelRectToMake;
  bool _flippedX = false;
  bool _flippedY = false;
};

}  // namespace engine
