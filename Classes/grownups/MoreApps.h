#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Ref;
class Scene;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

// The shelf of the maker's other apps: a header with a close button over a vertical scroll of
// banners, one per app of the shelf loader, in two columns in landscape and one in portrait.
// The banners start as placeholders and show the downloaded icons once the shelf is loaded; a
// tap on a banner opens that app through the host activity. The music is silent meanwhile.
class MoreApps : public engine::Layer {
 public:
  // Banner i carries the tag kFirstBannerTag + i.
  static constexpr int kFirstBannerTag = 10;

  // Silences the music, then a new scene holding a new shelf page; the caller pushes it.
  static engine::Scene* createScene();
  static MoreApps* create();
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  ~MoreApps() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // The close button: back to the home screen, once.
  void back(engine::Ref* sender);
  // A banner link that no screen shows; kept for the tag-0 banner.
  void goToBanner(engine::Ref* sender);

  engine::ui::ScrollView* scrollView = nullptr;
  engine::Vec2 touchStart;
  bool isTap = false;
  bool iconsShown = false;

 private:
  // Content height of the scroll view; adds the placeholder banners.
  float layOutLandscape(float width, float height, float headerHeight, int count);
  float layOutPortrait(float width, float height, float headerHeight, int count);
  void actOnBanner(int index);

  engine::EventListenerTouchOneByOne* touchListener = nullptr;  // owned by the dispatcher
  // Banner i (null when its image is missing), held so that a tap or the icon swap does not
  // search the scroll view's children by tag for each banner.
  std::vector<engine::Sprite*> banners;
  bool closing = false;
};
