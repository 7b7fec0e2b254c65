/*
 * Shows a texture, or a rectangle of one, as a single quad. The creators and setters store the
 * texture and the rectangle in points, set the content size and mark the pixel rectangle as stale.
 * visit and draw both end in drawQuad, which uses the stored pixel rectangle while it fits the
 * director's content scale factor and otherwise hands over to drawAfterMaking, which makes it
 * again.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/TextureCache.h"
#include "engine/nodes/TexturedQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeScaledTransforms.h"

namespace engine {
Sprite* Sprite::create() {
  return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName) {
  return createAutoreleasedWith<Sprite>(
      [&](Sprite& sprite) { return sprite.initWithFile(fileName); });
}

Sprite* Sprite::createOrEmpty(const std::string& fileName) {
  Sprite* sprite = create(fileName);
  return sprite != nullptr ? sprite : create();
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rectInPoints) {
  return createAutoreleasedWith<Sprite>(
      [&](Sprite& sprite) { return sprite.initWithFile(fileName, rectInPoints); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  return createAutoreleasedWith<Sprite>([&](Sprite& sprite) {
    // The whole texture: a rectangle from the origin with the texture's size in points.
    return sprite.initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
  });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  return createAutoreleasedWith<Sprite>([&](Sprite& sprite) {
    return sprite.initWithTexture(frame->getTexture(), frame->getRect());
  });
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  return texture && initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rectInPoints) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  return texture && initWithTexture(texture, rectInPoints);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints) {
  // init comes first, since it sets up the node whose content size setTextureRect then changes.
  if (!init()) return false;
  _texture = texture;
  remakePixelRect();
  setTextureRect(rectInPoints);
  return true;
}

void Sprite::setTexture(const std::string& fileName) {
  if (Texture2D* texture = TextureCache::getInstance()->addImage(fileName)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
  if (!texture) return;
  _texture = texture;
  remakePixelRect();
  setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

// The base of the other setters: the rectangle, the stale mark and the content size change
// together here. The pixel rectangle itself waits for the next draw, so several changes in one
// frame cost one conversion.
void Sprite::setTextureRect(const Rect& rectInPoints) {
  _rect = rectInPoints;
  remakePixelRect();
  setContentSize(rectInPoints.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // A null frame leaves the current texture and rectangle showing.
  if (!frame) {
    logError("Sprite: no sprite frame to show");
    return;
  }
  _texture = frame->getTexture();
  remakePixelRect();
  setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
  return SpriteFrame::createWithTexture(_texture.get(), _rect);
}

}  // namespace engine

namespace engine {

void Sprite::visit(DrawList& list, const AffineTransform& parentToWorld) {
  // Children, or a transform that does not meet the short cut's condition, need the node's full
  // visit, which is why only a childless sprite may draw its quad from here.
  if (!isMovedUnturnedAndVisible() || !_children.empty()) return Node::visit(list, parentToWorld);
  node_lanes::Lanes linear, moved;
  madeScaledTransforms(parentToWorld, linear, moved);
  drawQuad(list, linear, moved);
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  drawQuad(list, node_lanes::load4(&nodeToWorld.a), node_lanes::load2(&nodeToWorld.tx));
}

// _pixelRectScale becomes a number only in drawAfterMaking, after its texture check, so the quick
// path may dereference _texture untested. Code that changes _texture must therefore call
// remakePixelRect. A rectangle made at factor 2 also fails the comparison once the factor is 1.
void Sprite::drawQuad(DrawList& list, node_lanes::Lanes linear, node_lanes::Lanes moved) {
  // Without a texture, or without a director, the factor is not a number and the cold path
  // tells.
  if (Director::peekContentScaleFactor() != _pixelRectScale || !list.hasRoomForCommand())
    return drawAfterMaking(list, linear, moved);
  addTexturedQuad(list, *this, *_texture, node_lanes::transformOf(linear, moved), _pixelRect,
                  _flippedX, _flippedY);
}

void Sprite::drawAfterMaking(DrawList& list, node_lanes::Lanes linear, node_lanes::Lanes moved) {
  // Must come before the conversion below, which dereferences the texture.
  if (!_texture) return;
  const AffineTransform nodeToWorld = node_lanes::transformOf(linear, moved);
  const float contentScale = Director::getInstance()->getContentScaleFactor();
  // False when only room in the list was lacking; the rectangle is then still good and is kept.
  if (contentScale != _pixelRectScale) {
    _pixelRect = texturePixelRect(*_texture, _rect);
    _pixelRectScale = contentScale;
  }
  addTexturedQuad(list, *this, *_texture, nodeToWorld, _pixelRect, _flippedX, _flippedY);
}

}  // namespace engine
