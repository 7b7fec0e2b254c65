#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A widget with up to three images: normal, pressed (while a claimed touch is inside) and
// disabled (while not bright). "" means none; a missing pressed or disabled image shows the
// normal one. Without images the content size is zero unless set.
class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                        const std::string& disabledImage = "");
  bool init() override;
  bool init(const std::string& normalImage, const std::string& pressedImage,
            const std::string& disabledImage);

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled);
  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);

  // The image drawn now: disabled when not bright, pressed while highlighted, else normal
  // (null when the button has none).
  Texture2D* getCurrentTexture() const;
  Texture2D* getNormalTexture() const { return _normal.get(); }
  Size getVirtualRendererSize() const;

  void draw(DrawList& list, const AffineTransform& transform) override;

 protected:
  bool rendererSize(Size& size) const override;

 private:
  RefPtr<Texture2D> _normal;
  RefPtr<Texture2D> _pressed;
  RefPtr<Texture2D> _disabled;
};

}  // namespace engine::ui
