#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

using ccMenuCallback = std::function<void(Ref*)>;

// An entry of a Menu: selected while a touch that began on it is inside it, activated (its
// callback runs) when that touch ends inside it.
class MenuItem : public Node {
 public:
  bool init() override;
  void setCallback(const ccMenuCallback& callback) { _callback = callback; }
  virtual void activate();
  virtual void selected() { _selected = true; }
  virtual void unselected() { _selected = false; }
  bool isSelected() const { return _selected; }
  virtual void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  // The item's rectangle in its parent's space.
  Rect rect() const;

 private:
  ccMenuCallback _callback;
  bool _selected = false;
  bool _enabled = true;
};

// An item drawn with a normal, a selected and optionally a disabled image.
class MenuItemImage : public MenuItem {
 public:
  // Null, with a logged error, when the normal image cannot be loaded.
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const ccMenuCallback& callback);
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage, const ccMenuCallback& callback);
  bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disabledImage, const ccMenuCallback& callback);

  Texture2D* getCurrentTexture() const;
  void draw(DrawList& list, const AffineTransform& transform) override;

 private:
  RefPtr<Texture2D> _normal;
  RefPtr<Texture2D> _selectedImage;
  RefPtr<Texture2D> _disabled;
};

}  // namespace engine
