/*
 * Builds a panel of theme thumbnails over a dimmed screen and turns a tap into a theme change. The
 * panel starts hidden; showPanel() turns its touch handling on and brings the thumbnails up from
 * below the screen. A tap marks a thumbnail, switches the theme through ThemeManager, reports
 * PANEL_THEME_SELECTED and then hides the panel, which ends with PANEL_CLOSED. A touch on the area
 * above the strip goes straight to hiding. A thumbnail's tag is its theme index, while its place
 * in the vector is its place in the strip.
 */
#include "phone/ThemePanel.h"

#include <cmath>

#include "app/SoundManager.h"
#include "app/ThemeManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "phone/ScreenTouchListener.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

// Theme indexes in strip order: the language theme comes first.
constexpr int kPanelOrder[] = {3, 0, 1, 2, 4};
constexpr int kPanelOrderSize = sizeof(kPanelOrder) / sizeof(kPanelOrder[0]);
constexpr uint8_t kDimOpacity = 150;
const char* const kSizeReferenceImage = "theme-popup/theme1.png";
const char* const kSelectedImage = "theme-popup/selected.png";
const char* const kCloseAreaImage = "parental-gate/empty-button.png";
const engine::Vec2 kHiddenPosition(-100000, -100000);

// File names count from 1 and theme indexes from 0, so theme 3 uses theme-popup/theme4.png.
std::string thumbnailImage(int themeIndex) {
  return "theme-popup/theme" + std::to_string(themeIndex + 1) + ".png";
}

engine::Size visibleSize() {
  return engine::Director::getInstance()->getVisibleSize();
}

// A black layer of `size` centred on `centre`, at the panel's dim opacity.
engine::LayerColor* dimRect(const engine::Size& size, const engine::Vec2& centre) {
  auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
  // Lets the anchor count, so that `centre` is the middle of the layer and not its lower left
  // corner.
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layer->setPosition(centre);
  layer->setOpacity(kDimOpacity);
  return layer;
}

}  // namespace

ThemePanel* ThemePanel::createThemePanel() {
  return create();
}

ThemePanel* ThemePanel::create() {
  return engine::createAutoreleased<ThemePanel>();
}

ThemePanel::~ThemePanel() = default;

// The order matters: the strip, the thumbnails and the close area all use the measured sizes, the
// thumbnails need the scroll view as their parent, and hidePanel() uses the close button. An
// unmeasurable reference image or a missing thumbnail makes init() fail.
bool ThemePanel::init() {
  if (!Layer::init()) {
    return false;
  }
  addDimLayer();
  if (!measureThumbnails()) {
    return false;
  }
  currentThemeIndex = ThemeManager::getCurrentThemeIndex();
  themesCount = static_cast<int>(ThemeManager::getThemesCount());
  // The strip order names five themes; more would have no place in it.
  const int n = themesCount < kPanelOrderSize ? themesCount : kPanelOrderSize;
  addStrip(n);
  for (int i = 0; i < n; ++i) {
    if (!addThumbnail(i)) {
      return false;
    }
  }
  addCloseArea();
  // The immediate hide reports nothing, so building the panel never looks like a closing.
  hidePanel(false);
  return true;
}

void ThemePanel::addDimLayer() {
  const engine::Size visible = visibleSize();
  dimLayer = dimRect(engine::Size(1.01f * visible.width, 1.01f * visible.height),
                     engine::Vec2(visible.width / 2, visible.height / 2));
  addChild(dimLayer, 0);
}

// The thumbnails' size, spacing and heights, from the unscaled first theme image.
bool ThemePanel::measureThumbnails() {
  auto* reference = engine::Sprite::create(kSizeReferenceImage);
  const engine::Size unscaled = reference ? reference->getContentSize() : engine::Size();
  // The width is a divisor below, so an empty image has to stop the set-up here.
  if (unscaled.width <= 0 || unscaled.height <= 0) {
    engine::logError("ThemePanel: %s cannot be measured", kSizeReferenceImage);
    return false;
  }
  const float tw = unscaled.width;
  const float th = unscaled.height;
  tapThreshold = 0.1f * tw;
  const float g = gap();
  // For a visible width of 1000 and an image of 400 x 600, k is 0.65 and a thumbnail measures 260
  // x 390. With a gap of 20 the step is 280, shownY is 215 and hiddenY is -195, which puts the
  // thumbnail's top edge exactly on the screen's lower edge.
  const float k = 0.26f * visibleSize().width / tw;
  thumbnailSize = engine::Size(tw * k, th * k);
  thumbnailStep = g + thumbnailSize.width;
  shownY = g + thumbnailSize.height / 2;
  hiddenY = -thumbnailSize.height / 2;
  return true;
}

// The horizontal scroll view along the bottom that holds `count` thumbnails.
void ThemePanel::addStrip(int count) {
  const float g = gap();
  const float stripHeight = 2 * g + thumbnailSize.height;
  scrollView = engine::ui::ScrollView::create();
  scrollView->setContentSize(engine::Size(visibleSize().width, stripHeight));
  // One gap more than there are thumbnails, for both ends: five of 260 with gaps of 20 need 1300 +
  // 120 = 1420.
  scrollView->setInnerContainerSize(engine::Size(
      static_cast<float>(count) * thumbnailSize.width + static_cast<float>(count + 1) * g,
      stripHeight));
  scrollView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
  scrollView->setAnchorPoint(engine::Vec2(0, 0));
  scrollView->setPosition(engine::Vec2(0, 0));
  scrollView->setBounceEnabled(true);
  // The panel's own listener detects the taps, so touches that begin on the strip must pass
  // through the scroll view to it.
  scrollView->setSwallowTouches(false);
  addChild(scrollView, 10);
}

// The thumbnail at `position` in the strip order, with its dark overlay and selection frame.
bool ThemePanel::addThumbnail(int position) {
  const int theme = kPanelOrder[position];
  auto* thumbnail = engine::Sprite::create(thumbnailImage(theme));
  if (!thumbnail) {
    engine::logError("ThemePanel: %s cannot be loaded", thumbnailImage(theme).c_str());
    return false;
  }
  // thumbnailForTheme() and onTouchEnded() read the theme index back from this tag.
  thumbnail->setTag(theme);
  scrollView->addChild(thumbnail);
  const engine::Size s = thumbnail->getContentSize();
  const engine::Vec2 middle(s.width / 2, s.height / 2);

  auto* dark = dimRect(engine::Size(0.95f * s.width, 0.98f * s.height), middle);
  dark->setVisible(false);
  // setThemeSelected() finds the overlay and the frame by name and uses them unchecked, so each
  // thumbnail must carry both.
  thumbnail->addChild(dark, 0, darkName);

  auto* frame = engine::Sprite::createOrEmpty(kSelectedImage);
  frame->setPosition(middle);
  frame->setVisible(false);
  thumbnail->addChild(frame, 10, selectedName);

  // With a gap of 20, a width of 260 and a step of 280, position 2 is centred at 20 + 130 + 560 =
  // 710.
  thumbnail->setPosition(
      gap() + thumbnailSize.width / 2 + static_cast<float>(position) * thumbnailStep, shownY);
  thumbnails.push_back(thumbnail);
  if (s.width > 0) {
    // Each image is scaled by its own width, so all thumbnails come out equally wide even if their
    // files differ in size. The overlay and the frame are children and scale along.
    thumbnail->setScale(thumbnailSize.width / s.width);
  }
  return true;
}

// The area above the strip: a touch that ends there closes the panel.
void ThemePanel::addCloseArea() {
  const engine::Size visible = visibleSize();
  closeButton = engine::ui::Button::create(kCloseAreaImage);
  if (!closeButton) {
    // setControlsEnabled() needs a button even when the image cannot be loaded.
    closeButton = engine::ui::Button::create();
  }
  const engine::Size image = closeButton->getContentSize();
  if (image.width > 0 && image.height > 0) {
    // The area reaches from the top of the screen down to the thumbnails' top edge: with a height
    // of 1600, thumbnails 390 high and a gap of 20 it is 1190 high and ends at y 410.
    closeButton->setScale(visible.width / image.width,
                          (visible.height - thumbnailSize.height - gap()) / image.height);
  }
  closeButton->setAnchorPoint(engine::Vec2(0, 1));
  closeButton->setPosition(engine::Vec2(0, visible.height));
  closeButton->addTouchEventListener([this](engine::Ref*, TouchType type) {
    if (type == TouchType::ENDED) {
      hidePanel(true);
    }
  });
  addChild(closeButton, 0);
}

// The space around and between the thumbnails.
float ThemePanel::gap() const {
  return 0.02f * visibleSize().width;
}

// There is one listener: a second call replaces the first, and an empty function turns reporting
// off.
void ThemePanel::addEventListener(const std::function<void(PanelStates)>& newListener) {
  listener = newListener;
}

void ThemePanel::report(PanelStates state) {
  if (listener) {
    // The owner may replace the listener while it runs.
    std::function<void(PanelStates)> call = listener;
    call(state);
  }
}

void ThemePanel::showPanel(bool animated) {
  setVisible(true);
  setPosition(engine::Vec2(0, 0));
  setControlsEnabled(true);

  // The theme may have been switched elsewhere since the last showing, so the selection is read
  // afresh.
  currentThemeIndex = ThemeManager::getCurrentThemeIndex();
  if (engine::Sprite* current = thumbnailForTheme(currentThemeIndex)) {
    setThemeSelected(current, false);
  }

  if (animated) {
    dimLayer->setOpacity(0);
    dimLayer->runAction(engine::FadeTo::create(0.5f, kDimOpacity));
    // Each thumbnail starts 0.1 s after the one before it, so the fifth starts at 0.4 s and
    // arrives at 0.9 s. Only y changes, from the height where hidePanel() left it.
    for (size_t i = 0; i < thumbnails.size(); ++i) {
      engine::Sprite* thumbnail = thumbnails[i];
      thumbnail->runAction(
          engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * 0.1f),
                                   engine::EaseBackOut::create(engine::MoveTo::create(
                                       0.5f, engine::Vec2(thumbnail->getPositionX(), shownY)))));
    }
  } else {
    // An animated hide leaves the layer at opacity 0, so the dimming has to be restored here.
    dimLayer->setOpacity(kDimOpacity);
    for (engine::Sprite* thumbnail : thumbnails) {
      thumbnail->setPosition(thumbnail->getPositionX(), shownY);
    }
  }
}

// Controls go off first, so a touch during the slide cannot pick a theme or close the panel again.
// Only the animated way reports PANEL_CLOSED.
void ThemePanel::hidePanel(bool animated) {
  setControlsEnabled(false);

  if (animated) {
    dimLayer->stopAllActions();
    dimLayer->runAction(engine::FadeOut::create(0.5f));
    for (size_t i = 0; i < thumbnails.size(); ++i) {
      engine::Sprite* thumbnail = thumbnails[i];
      // A slide up that is still running would otherwise compete with this one for the thumbnail's
      // position.
      thumbnail->stopAllActions();
      thumbnail->runAction(
          engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * 0.1f),
                                   engine::EaseSineIn::create(engine::MoveTo::create(
                                       0.3f, engine::Vec2(thumbnail->getPositionX(), hiddenY)))));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                       engine::CallFunc::create([this]() {
                                         setVisible(false);
                                         setPosition(kHiddenPosition);
                                         // Reported last, so the listener finds the panel already
                                         // hidden and may show it again without these steps
                                         // undoing that.
                                         report(PANEL_CLOSED);
                                       })));
  } else {
    for (engine::Sprite* thumbnail : thumbnails) {
      thumbnail->stopAllActions();
      thumbnail->setPosition(thumbnail->getPositionX(), hiddenY);
    }
    setVisible(false);
    setPosition(kHiddenPosition);
  }
}

// Goes through all thumbnails, so selecting one clears the previous one; a node that is not in the
// strip leaves none selected.
void ThemePanel::setThemeSelected(engine::Node* chosen, bool animated) {
  for (engine::Sprite* thumbnail : thumbnails) {
    engine::Node* dark = thumbnail->getChildByName(darkName);
    engine::Node* frame = thumbnail->getChildByName(selectedName);
    const bool selected = thumbnail == chosen;
    dark->setVisible(selected);
    frame->setVisible(selected);
    if (!selected) {
      continue;
    }
    // A growth animation left from an earlier tap would keep changing the scale set below.
    frame->stopAllActions();
    if (animated) {
      frame->setScale(0);
      frame->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
    } else {
      frame->setScale(1.0f);
    }
  }
}

void ThemePanel::setThemeSelected(int themeIndex, bool animated) {
  if (engine::Sprite* thumbnail = thumbnailForTheme(themeIndex)) {
    setThemeSelected(thumbnail, animated);
  }
}

// Searches by tag because the strip order differs from the theme order: theme 0 stands at position
// 1. An unknown index falls back to the first thumbnail, and the result is null only for an empty
// strip.
engine::Sprite* ThemePanel::thumbnailForTheme(int themeIndex) const {
  for (engine::Sprite* thumbnail : thumbnails) {
    if (thumbnail->getTag() == themeIndex) {
      return thumbnail;
    }
  }
  return thumbnails.empty() ? nullptr : thumbnails.front();
}

// Enabling twice does not stack listeners, because the old one is removed before a new one is
// registered.
void ThemePanel::setControlsEnabled(bool enabled) {
  setScreenTouchListenerEnabled(touchListener, this, enabled);
  closeButton->setEnabled(enabled);
}

// Claims every touch, as only a claimed touch delivers the later move and end events.
bool ThemePanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  tapCandidate = true;
  touchStart = touch->getLocation();
  return true;
}

void ThemePanel::onTouchMoved(engine::Touch* touch, engine::Event*) {
  // Only sideways movement counts, since the strip scrolls horizontally. Once over the threshold
  // the touch stays a scroll, even if the finger returns to its start.
  if (tapCandidate && std::fabs(touch->getLocation().x - touchStart.x) > tapThreshold) {
    tapCandidate = false;
  }
}

void ThemePanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!tapCandidate) {
    return;
  }
  tapCandidate = false;
  for (engine::Sprite* thumbnail : thumbnails) {
    // The bounding box is in the space of the thumbnail's parent, which moves with scrolling, so
    // the touch has to be converted into that space first.
    const engine::Vec2 local = thumbnail->getParent()->convertToNodeSpace(touch->getLocation());
    if (!thumbnail->getBoundingBox().containsPoint(local)) {
      continue;
    }
    setThemeSelected(thumbnail, true);
    // The theme is switched before PANEL_THEME_SELECTED is reported, so a listener that reads the
    // current theme gets the new one.
    ThemeManager::switchToTheme(thumbnail->getTag());
    SoundManager::playButtonClick();
    // Blocks a second tap from starting another sequence while this one runs.
    setControlsEnabled(false);
    // The report comes at 0.5 s, when the frame has finished growing. Hiding starts at 0.6 s and
    // PANEL_CLOSED follows another 0.6 s later.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this]() { report(PANEL_THEME_SELECTED); }),
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this]() { hidePanel(true); })));
    return;
  }
}

void ThemePanel::onTouchCancelled(engine::Touch*, engine::Event*) {}

// --- position queries -------------------------------------------------------------------------

int ThemePanel::getMiddleThemeId() {
  // The result is a position in the strip; an empty strip and a single thumbnail both give 0.
  if (thumbnails.size() < 2) {
    return 0;
  }
  const float middle = visibleSize().width / 2;
  int nearest = 0;
  float nearestDistance = std::fabs(thumbnails[0]->getPositionX() - middle);
  for (size_t i = 1; i < thumbnails.size(); ++i) {
    const float distance = std::fabs(thumbnails[i]->getPositionX() - middle);
    // On a tie the strict comparison keeps the earlier thumbnail.
    if (distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
    }
  }
  return nearest;
}

int ThemePanel::getNextThemeId(int step) {
  return getNextThemeId(currentThemeIndex, step);
}

// Wraps past the end once: with five thumbnails, index 4 and step 2 give 6 - 5 = 1.
int ThemePanel::getNextThemeId(int index, int step) {
  const int n = static_cast<int>(thumbnails.size());
  const int b = index + step;
  return b < n ? b : b - n;
}

int ThemePanel::getPrevThemeId(int step) {
  return getPrevThemeId(currentThemeIndex, step);
}

// Wraps past the start once: with five thumbnails, index 1 and step 2 give -1, which becomes 4.
int ThemePanel::getPrevThemeId(int index, int step) {
  const int n = static_cast<int>(thumbnails.size());
  const int d = index - step;
  return d >= 0 ? d : n + d;
}

// The null result covers an empty strip and steps too long for the single wrap.
engine::Sprite* ThemePanel::thumbnailAt(int position) const {
  if (position < 0 || position >= static_cast<int>(thumbnails.size())) {
    return nullptr;
  }
  return thumbnails[position];
}

engine::Sprite* ThemePanel::getNextTheme(int step) {
  return thumbnailAt(getNextThemeId(step));
}

engine::Sprite* ThemePanel::getPrevTheme(int step) {
  return thumbnailAt(getPrevThemeId(step));
}

// Counts whole steps from x to half a step beyond the right edge. With a width of 1000, a step of
// 280 and x at 500, 640 / 280 gives 2.
int ThemePanel::getRightThemesCount(float x) {
  const int divisor = static_cast<int>(thumbnailStep);
  // A step below 1 truncates to 0 and could not be divided by.
  if (divisor == 0) {
    return 0;
  }
  return static_cast<int>(visibleSize().width + thumbnailStep / 2 - x) / divisor;
}
