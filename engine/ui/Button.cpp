/*
 * Holds the images for the button's states and picks one each time it draws, from the bright and
 * highlighted state that Widget keeps. A state change therefore needs no work on the images. The
 * normal image also gives the natural size: loading it calls adaptContentSize in Widget, which
 * asks back through rendererSize.
 */
#include "engine/ui/Button.h"

#include "engine/nodes/TextureCache.h"
#include "engine/nodes/TexturedQuad.h"

namespace engine::ui {
namespace {

// "" clears the image; a file that cannot be loaded also leaves none (error logged).
RefPtr<Texture2D> loadImage(const std::string& file) {
  if (file.empty()) return nullptr;
  return TextureCache::getInstance()->addImage(file);
}

}  // namespace

Button* Button::create() {
  return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
  return createAutoreleased<Button>(normalImage, pressedImage, disabledImage);
}

bool Button::init() {
  return Widget::init();
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage,
                  const std::string& disabledImage) {
  if (!Widget::init()) return false;
  loadTextures(normalImage, pressedImage, disabledImage);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
  _normal = loadImage(file);
  // Only the normal image takes part in sizing, so the other two loaders leave this call out.
  adaptContentSize();
}

void Button::loadTexturePressed(const std::string& file) {
  _pressed = loadImage(file);
}

void Button::loadTextureDisabled(const std::string& file) {
  _disabled = loadImage(file);
}

Texture2D* Button::getCurrentTexture() const {
  // Disabled is tested first, so it wins when a button that is not bright is still highlighted.
  if (!isBright() && _disabled) return _disabled.get();
  if (isHighlighted() && _pressed) return _pressed.get();
  return _normal.get();
}

Size Button::getVirtualRendererSize() const {
  return _normal ? _normal->getContentSize() : Size::ZERO;
}

bool Button::rendererSize(Size& size) const {
  // False makes adaptContentSize use the size set by the caller.
  if (!_normal) return false;
  size = _normal->getContentSize();
  return true;
}

}  // namespace engine::ui

namespace engine::ui {

void Button::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  // A button without a usable image draws nothing but still takes touches over its content size.
  if (Texture2D* texture = getCurrentTexture()) {
    addTexturedQuad(list, *this, *texture, nodeToWorld);
  }
}

}  // namespace engine::ui
