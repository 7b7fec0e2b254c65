#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

// Holds menu items and gives them touches through its own swallowing listener: a touch that
// begins on an enabled, visible item selects it; moving off deselects it; ending on it
// activates it. A new menu sits at the centre of the visible area.
class Menu : public Layer {
 public:
  static Menu* create();
  template <class... Items>
  static Menu* create(MenuItem* first, Items*... rest) {
    return createWithArray({first, rest...});
  }
  static Menu* createWithArray(const std::vector<MenuItem*>& items);

  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);
  void onEnter() override;
  void onExit() override;

  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);

 private:
  MenuItem* itemForTouch(const Vec2& worldPoint) const;
  std::vector<MenuItem*> items() const;

  RefPtr<EventListenerTouchOneByOne> _listener;
  RefPtr<MenuItem> _selectedItem;
  bool _enabled = true;
};

}  // namespace engine
