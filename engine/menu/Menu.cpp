/*
 * Lays out menu items and turns touches into selection and activation. The listener callbacks
 * built in initWithArray share _selectedItem: a touch sets it at the start, moves change it, and
 * the end or a cancel clears it. The listener is registered on entering the scene and removed on
 * leaving, because its callbacks hold a bare pointer to the menu.
 */
#include "engine/menu/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() {
  return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  return createAutoreleasedWith<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::init() {
  return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  // With the anchor ignored, the position places the menu's origin. The origin thus lies at the
  // middle of the screen, and the align methods can centre items on (0, 0).
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  Size visible = Director::getInstance()->getVisibleSize();
  setContentSize(visible);
  setPosition(Vec2(visible.width / 2, visible.height / 2));
  // Later items get a higher z and so win touches where items overlap. Null entries are skipped
  // without using up a z.
  int z = 0;
  for (MenuItem* item : items) {
    if (item) addChild(item, z++);
  }
  _listener = EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](Touch* touch, Event*) {
    // While an item is selected, a second touch is refused and cannot steal the selection.
    if (!_enabled || _selectedItem) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    _selectedItem = item;
    item->selected();
    return true;
  };
  _listener->onTouchMoved = [this](Touch* touch, Event*) {
    MenuItem* item = itemForTouch(touch->getLocation());
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
  };
  _listener->onTouchEnded = [this](Touch* touch, Event*) {
    // The selection is emptied before activate runs, so a callback that takes the menu off the
    // scene finds nothing left to unselect in onExit. The local reference holds the item until the
    // end.
    RefPtr<MenuItem> item = std::move(_selectedItem);
    _selectedItem.reset();
    if (!item) return;
    item->unselected();
    // The end point decides: a touch may end elsewhere without a move reported in between.
    if (itemForTouch(touch->getLocation()) == item.get()) item->activate();
  };
  _listener->onTouchCancelled = [this](Touch*, Event*) {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
  };
  return true;
}

void Menu::onEnter() {
  Layer::onEnter();
  if (!_listener->isRegistered()) {
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
  }
}

void Menu::onExit() {
  if (Director* director = Director::peekInstance(); director && director->getEventDispatcher()) {
    director->getEventDispatcher()->removeEventListener(_listener.get());
  }
  if (_selectedItem) _selectedItem->unselected();
  _selectedItem.reset();
  Layer::onExit();
}

std::vector<MenuItem*> Menu::items() const {
  std::vector<MenuItem*> out;
  for (Node* child : getChildren()) {
    if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
  }
  return out;
}

// The touch point is brought into each item's own space, so the test follows the item's scale and
// rotation.
MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
  auto all = items();
  // Front-most first.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    MenuItem* item = *it;
    if (!item->isEnabled() || !item->isVisibleWithAncestors()) continue;
    Vec2 local = item->convertToNodeSpace(worldPoint);
    if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
  }
  return nullptr;
}

void Menu::alignItemsVertically(float padding) {
  auto all = items();
  // Starting at minus the padding cancels the one added after the last item. Heights 40 and 20
  // with padding 5 give 65: y starts at 32.5, and the centres land at 12.5 and -22.5.
  float height = -padding;
  for (auto* item : all)
    height += item->getContentSize().height * item->getScaleY() + padding;
  float y = height / 2;
  for (auto* item : all) {
    float h = item->getContentSize().height * item->getScaleY();
    item->setPosition(Vec2(0, y - h / 2));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  auto all = items();
  // Widths 100 and 60 with padding 10 give 170: x starts at -85, and the centres land at -35 and
  // 55.
  float width = -padding;
  for (auto* item : all)
    width += item->getContentSize().width * item->getScaleX() + padding;
  float x = -width / 2;
  for (auto* item : all) {
    float w = item->getContentSize().width * item->getScaleX();
    item->setPosition(Vec2(x + w / 2, 0));
    x += w + padding;
  }
}

}  // namespace engine
