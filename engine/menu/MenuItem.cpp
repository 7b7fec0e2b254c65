/*
 * Implements a menu entry that runs a callback, and a variant drawn from up to three textures. The
 * owning menu flips the selected flag and calls activate. The image variant reads the flags anew
 * at each draw, so a state change needs no further update.
 */
#include "engine/menu/MenuItem.h"

#include "engine/nodes/TextureCache.h"
#include "engine/nodes/TexturedQuad.h"

namespace engine {

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void MenuItem::activate() {
  if (!_enabled || !_callback) return;
  // The callback may remove this item or set another callback. The extra reference and the copied
  // function keep both alive until the call returns.
  RefPtr<MenuItem> keepAlive(this);
  auto callback = _callback;
  callback(this);
}

Rect MenuItem::rect() const {
  Size size = getContentSize();
  Vec2 p = getPosition();
  Vec2 anchor = getAnchorPoint();
  // A 100 by 40 item at (200, 100) with anchor (0.5, 0.5) gives a rectangle from (150, 80).
  return Rect(p.x - size.width * anchor.x, p.y - size.height * anchor.y, size.width, size.height);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const ccMenuCallback& callback) {
  return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage,
                                     const ccMenuCallback& callback) {
  return createAutoreleasedWith<MenuItemImage>([&](MenuItemImage& item) {
    return item.initWithImages(normalImage, selectedImage, disabledImage, callback);
  });
}

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage,
                                   const ccMenuCallback& callback) {
  if (!MenuItem::init()) return false;
  auto* cache = TextureCache::getInstance();
  _normal = cache->addImage(normalImage);
  // Only the normal image is required. Another one that fails to load stays null, and
  // getCurrentTexture falls back.
  if (!_normal) return false;
  if (!selectedImage.empty()) _selectedImage = cache->addImage(selectedImage);
  if (!disabledImage.empty()) _disabled = cache->addImage(disabledImage);
  // The normal image alone sets the size, so the touch area stays the same in every state.
  setContentSize(_normal->getContentSize());
  setCallback(callback);
  return true;
}

// Disabled wins over selected, and the normal texture stands in for a state that has no image.
Texture2D* MenuItemImage::getCurrentTexture() const {
  if (!isEnabled() && _disabled) return _disabled.get();
  if (isSelected() && _selectedImage) return _selectedImage.get();
  return _normal.get();
}

}  // namespace engine

namespace engine {

void MenuItemImage::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  if (Texture2D* texture = getCurrentTexture()) {
    addTexturedQuad(list, *this, *texture, nodeToWorld);
  }
}

}  // namespace engine
