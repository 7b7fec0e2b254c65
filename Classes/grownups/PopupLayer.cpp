/*
 * Supplies the pieces a popup is assembled from, with the full-screen button registered in the
 * shared controls list so that setAllControlsEnabled reaches it too.
 */
#include "grownups/PopupLayer.h"

#include "app/ScreenFade.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

void PopupLayer::setAllControlsEnabled(bool enabled) {
  for (Button* button : controls) {
    button->setEnabled(enabled);
    button->setBright(true);
  }
}

// The scale is the wanted size over the image's: a 10 x 10 image for 200 x 50 is scaled by 20 and
// 5. An image without area stays unscaled, which avoids dividing by zero.
Button* PopupLayer::createTransparentButton(const Size& size) {
  Button* button = Button::create(kEmptyButtonImage);
  if (button == nullptr) return nullptr;
  Size image = button->getContentSize();
  if (image.width > 0 && image.height > 0) {
    button->setScale(size.width / image.width, size.height / image.height);
  }
  return button;
}

void PopupLayer::onButtonTouchEnded(Button* button, std::function<void()> action) {
  button->addTouchEventListener([action](engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) action();
  });
}

engine::LayerColor* PopupLayer::addDimLayer(int z) {
  engine::LayerColor* dim = centredScreenLayer(engine::Color4B(0, 0, 0, 255));
  dim->setOpacity(0);
  addChild(dim, z);
  return dim;
}

Button* PopupLayer::addOutsideButton(std::function<void()> onTapOutside) {
  Size visible = engine::Director::getInstance()->getVisibleSize();
  Button* outside = createTransparentButton(visible);
  if (outside == nullptr) return nullptr;
  outside->setPosition(visible.width / 2, visible.height / 2);
  onButtonTouchEnded(outside, std::move(onTapOutside));
  // The low z-order puts the button beneath siblings of higher order, so a card above it can take
  // its touches first.
  addChild(outside, -100);
  controls.push_back(outside);
  return outside;
}
