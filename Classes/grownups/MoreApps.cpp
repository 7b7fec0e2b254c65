/*
 * Shows a scrolling page of banners for other applications and opens the one that is tapped.
 * init() lays out one placeholder per shelf entry at once, and update() then polls the shelf each
 * frame and swaps in the real icons when it has loaded. A banner's place in `banners` is also its
 * index in the shelf, which ties layout, icons and taps together. Touches go both to the scroll
 * view and to the page's own listener, which tells a tap from a scroll by how far the finger
 * moved.
 */
#include "grownups/MoreApps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/Analytics.h"
#include "app/DeviceBridge.h"
#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "grownups/ShelfManager.h"

namespace {

const char* const kBannerImage = "moreApps-Banner_2.png";
const engine::Color3B kPageColour(231, 231, 234);

// The placeholder's size at scale 1; zero when the image is missing.
engine::Size placeholderSize() {
  // The sprite is made only to be measured and is not added to a parent; both layouts need the
  // size before they place a banner.
  engine::Sprite* probe = engine::Sprite::create(kBannerImage);
  return probe != nullptr ? probe->getContentSize() : engine::Size();
}

engine::Sprite* addBanner(engine::ui::ScrollView* view, int index, const engine::Vec2& position,
                          float scale) {
  engine::Sprite* banner = engine::Sprite::create(kBannerImage);
  if (banner == nullptr) return nullptr;
  banner->setScale(scale);
  // The anchor is the middle of the top edge, so the y the layouts pass in is where the banner's
  // top goes.
  banner->setAnchorPoint(engine::Vec2(0.5f, 1));
  banner->setPosition(position);
  view->addChild(banner, 0, MoreApps::kFirstBannerTag + index);
  return banner;
}

void addSprite(engine::Node* parent, const std::string& image, const engine::Vec2& anchor,
               const engine::Vec2& position, int z) {
  if (engine::Sprite* sprite = engine::Sprite::create(image)) {
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
  }
}

}  // namespace

engine::Scene* MoreApps::createScene() {
  // The music is silenced as the scene is built, and back() turns it up again when the page is
  // left.
  SoundManager::setBackgroundMusicVolume(0);
  engine::Scene* scene = engine::Scene::create();
  if (MoreApps* page = MoreApps::create()) scene->addChild(page);
  return scene;
}

MoreApps* MoreApps::create() {
  return engine::createAutoreleased<MoreApps>();
}

bool MoreApps::init() {
  if (!Layer::init()) return false;
  engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  float width = visible.width;
  float height = visible.height;

  addChild(engine::LayerColor::create(
      engine::Color4B(kPageColour.r, kPageColour.g, kPageColour.b, 255), width, height));

  float headerHeight = 0;
  if (engine::Sprite* header = engine::Sprite::create("moreApps-top.png")) {
    headerHeight = header->getContentSize().height;
    header->setAnchorPoint(engine::Vec2(0, 1));
    header->setPosition(0, height);
    // Only the width is stretched, so headerHeight remains the height on screen.
    header->setScale(width / header->getContentSize().width, 1.0f);
    addChild(header, 10);
  }
  // The centre of a square at the header's right end: on a 1000 by 600 screen with a header of 80
  // it is (960, 560).
  engine::Vec2 headerCentreRight(width - headerHeight / 2, height - headerHeight / 2);
  if (auto* close =
          engine::MenuItemImage::create("moreApps-close.png", "moreApps-close-selected.png",
                                        [this](engine::Ref* sender) { back(sender); })) {
    engine::Menu* menu = engine::Menu::create(close);
    menu->setPosition(headerCentreRight);
    addChild(menu, 11);
  }
  addSprite(this, "moreApps-logo.png", engine::Vec2(0.3f, 0.5f),
            engine::Vec2(headerHeight / 2, height - headerHeight / 2), 11);
  bool landscape = width > height;
  if (landscape)
    addSprite(this, LocalizationManager::getLocalizablePathForImage("moreapps-Title.png"),
              engine::Vec2(0.5f, 0.5f), engine::Vec2(width / 2, height - headerHeight / 2), 11);

  scrollView = engine::ui::ScrollView::create();
  scrollView->setBackGroundColorType(engine::ui::ScrollView::BackGroundColorType::SOLID);
  scrollView->setBackGroundColor(kPageColour);
  // The view fills the whole screen and runs under the header, which has a higher z. That is why
  // both layouts leave headerHeight free at the top of the content.
  scrollView->setContentSize(visible);
  scrollView->setPosition(0, 0);
  scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  scrollView->setBounceEnabled(false);
  scrollView->setTouchEnabled(true);
  // The page's own listener sees every touch too: it decides what a tap on a banner does.
  scrollView->setSwallowTouches(false);

  int count = ShelfManager::_numberOfIcons;
  float contentHeight = landscape ? layOutLandscape(width, height, headerHeight, count)
                                  : layOutPortrait(width, height, headerHeight, count);
  scrollView->setInnerContainerSize(engine::Size(width, contentHeight));
  addChild(scrollView, 0);

  iconsShown = false;
  scheduleUpdate();
  return true;
}

float MoreApps::layOutLandscape(float width, float height, float headerHeight, int count) {
  if (count <= 0) return height;
  float bannerHeight = placeholderSize().height;
  float rowStep = bannerHeight + 0.05f * height;
  int rows = (count + 1) / 2;
  // With a height of 600, a header of 80 and banners 200 high, five banners make 3 rows of 230, so
  // the content is 80 + 24 + 690 = 794 high. It is at least the screen's height, so a short list
  // still starts at the top.
  float contentHeight = std::max(height, headerHeight + 0.04f * height + rows * rowStep);
  for (int i = 0; i < count; ++i) {
    float x = (i % 2 == 0 ? 0.25f : 0.75f) * width;
    // Measured down from the top of the content. In the example above the rows start at 690, 460
    // and 230, and the last one ends 30 above the bottom.
    float y = contentHeight - headerHeight - 0.04f * height - (i / 2) * rowStep;
    // A null banner is stored as well, so that later indices still match the shelf's.
    banners.push_back(addBanner(scrollView, i, engine::Vec2(x, y), 1.0f));
  }
  return contentHeight;
}

float MoreApps::layOutPortrait(float width, float height, float headerHeight, int count) {
  engine::Size placeholder = placeholderSize();
  // Banners are enlarged 1.2 times unless that leaves too little margin. A placeholder of 500 by
  // 200 on a screen 600 wide has a margin of 48; 600 exceeds 552, so the scale becomes 552 / 500 =
  // 1.104.
  float margin = 0.24f * placeholder.height;
  float scale = 1.2f;
  if (1.2f * placeholder.width > width - margin && placeholder.width > 0)
    scale = (width - margin) / placeholder.width;
  float bannerHeight = scale * placeholder.height;
  float gap = 0.1f * bannerHeight;
  // Each banner brings one gap with it and the first gap lies under the header, so a list taller
  // than the screen also ends with one gap at the bottom.
  float contentHeight = std::max(height, gap + headerHeight + count * (gap + bannerHeight));
  for (int i = 0; i < count; ++i) {
    float y = (contentHeight - gap - headerHeight) - i * (gap + bannerHeight);
    banners.push_back(addBanner(scrollView, i, engine::Vec2(width / 2, y), scale));
  }
  return contentHeight;
}

void MoreApps::update(float) {
  if (iconsShown) return;
  ShelfManager* shelf = ShelfManager::getInstance();
  // Not loaded yet means trying again on the next frame; the placeholders stay visible and can
  // already be tapped.
  if (!shelf->isLoaded()) return;
  iconsShown = true;
  for (size_t i = 0; i < banners.size(); ++i) {
    // The new frame takes over the placeholder's texture rectangle, so the banner keeps its size
    // and the layout need not be redone.
    engine::Sprite* banner = banners[i];
    if (banner == nullptr) continue;
    // An icon that cannot be read leaves its placeholder.
    engine::SpriteFrame* icon = engine::SpriteFrame::create(
        shelf->getIconAtIndex(static_cast<unsigned>(i)), banner->getTextureRect());
    if (icon != nullptr) banner->setSpriteFrame(icon);
  }
  unscheduleUpdate();
}

void MoreApps::onEnter() {
  Layer::onEnter();
  Analytics::getInstance()->sendEvent("openBoard", "");
  Analytics::firebase_setScreenName("SHELF");
  // Entering again (after a scene above it was popped) keeps the one listener.
  if (touchListener != nullptr) return;
  touchListener = engine::EventListenerTouchOneByOne::createSwallowingFor(this);
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      touchListener, this);
}

MoreApps::~MoreApps() {
  // The dispatcher is told to drop the page's listener, which would otherwise refer to a destroyed
  // page. Both pointers are tested, as the page may outlive them at shutdown.
  if (engine::Director* director = engine::Director::peekInstance())
    if (engine::EventDispatcher* dispatcher = director->getEventDispatcher())
      dispatcher->removeEventListenersForTarget(this);
}

bool MoreApps::onTouchBegan(engine::Touch* touch, engine::Event*) {
  isTap = true;
  touchStart = touch->getLocation();
  // Claiming the touch is what makes the dispatcher deliver its moves and its end to this page.
  return true;
}

void MoreApps::onTouchMoved(engine::Touch* touch, engine::Event*) {
  float limit = 0.03f * engine::Director::getInstance()->getVisibleSize().height;
  // A move of 3% of the screen height, 18 on a screen of 600, turns the touch into a scroll.
  // Returning to the start does not make it a tap again.
  if (touchStart.distance(touch->getLocation()) >= limit) isTap = false;
}

void MoreApps::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!isTap) return;
  isTap = false;
  engine::Vec2 location = touch->getLocation();
  // Banner boxes are in the scrolled container's coordinates, so its offset is taken out. With
  // content of 794 on a screen of 600, scrolled to the top, the container is at -194 and a touch
  // at 300 becomes 494.
  engine::Vec2 point(location.x, location.y - scrollView->getInnerContainer()->getPositionY());
  for (size_t i = 0; i < banners.size(); ++i) {
    engine::Sprite* banner = banners[i];
    if (banner != nullptr && banner->getBoundingBox().containsPoint(point))
      actOnBanner(static_cast<int>(i));
  }
}

void MoreApps::onTouchCancelled(engine::Touch*, engine::Event*) {
  // A touch the system took away was no tap.
  isTap = false;
}

void MoreApps::actOnBanner(int index) {
  SoundManager::playButtonClick();
  ShelfManager* shelf = ShelfManager::getInstance();
  std::string link = shelf->getLinkAtIndex(static_cast<unsigned>(index));
  std::string bundle = shelf->getBundleAtIndex(static_cast<unsigned>(index));
  Analytics::getInstance()->sendEvent("clickAppInBoard", bundle);
  Analytics::firebase_logEvent("SHELF_ITEM_BUTTON_PRESSED", {{"bundle", bundle}});
  openApplication(bundle, link);
}

void MoreApps::back(engine::Ref*) {
  // The button can be hit again before the scene is gone, and a second popScene() would also
  // remove the scene below.
  if (closing) return;
  closing = true;
  Analytics::firebase_logEvent("SHELF_CLOSE_BUTTON_PRESSED", {});
  SoundManager::setBackgroundMusicVolume(1);
  SoundManager::playButtonClick();
  engine::Director::getInstance()->popScene();
}

void MoreApps::goToBanner(engine::Ref* sender) {
  SoundManager::playButtonClick();
  auto* node = dynamic_cast<engine::Node*>(sender);
  // Only a node with tag 0 leads to the link; for another sender the click sound is the only
  // effect.
  if (node == nullptr || node->getTag() != 0) return;
  Analytics::getInstance()->sendEvent("clickBanner", "");
  if (engine::Application* application = engine::Application::getInstance())
    application->openURL(ShelfManager::getInstance()->_bannerLink);
}
