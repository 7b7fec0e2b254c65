/*
 * Draws a signal strength as a row of bars whose opacity alone shows the level. Building the node
 * also starts a repeating tick; each tick draws a level different from the current one and fades
 * bars in or out one after another. A tap takes a separate path that lights all bars and blinks
 * them. Both paths write the same level, which the next change compares with to choose its
 * direction.
 */
#include "phone/Antenna.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "phone/StatusItemButton.h"

namespace {

constexpr int kBarCount = 5;
constexpr float kTickInterval = 5.0f;
constexpr float kBusyMarkerSeconds = 0.5f;
const char* const kTickKey = "updateAntenna";

}  // namespace

Antenna* Antenna::create() {
  return engine::createAutoreleased<Antenna>();
}

Antenna* Antenna::createAntenna() {
  return create();
}

// The remainder is 0 to 2, so the first level is 3, 4 or 5.
Antenna::Antenna() : level(static_cast<int>(engine::arc4random() % 3 + 3)) {}

Antenna::~Antenna() = default;

bool Antenna::init() {
  if (!Node::init()) {
    return false;
  }
  for (int i = 0; i < kBarCount; ++i) {
    const std::string file = "Antenna/" + std::to_string(i + 1) + ".png";
    auto* bar = engine::Sprite::create(file);
    if (!bar) {
      continue;
    }
    bar->setAnchorPoint(engine::Vec2(1, 0));
    bar->setOpacity(i < level ? 255 : 0);
    addChild(bar);
    bars.push_back(bar);
  }
  // Placed by the width of the fifth (tallest) bar so the shortest stands rightmost; the bar
  // mirrors the whole item on screen.
  const float width = bars.size() == kBarCount ? bars.back()->getBoundingBox().size.width : 0;
  const float gap = 0.2f * width;
  for (size_t j = 0; j < bars.size(); ++j) {
    // The anchor is the bottom right corner, so x is a bar's right edge: with a width of 10 and a
    // gap of 2 the edges fall at 58, 46, 34, 22 and 10.
    bars[j]->setPosition(5 * width + 4 * gap - (width + gap) * j, 0);
  }
  button =
      createStatusItemButton([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        blinkFullSignal(sender, type);
      });
  if (button) {
    button->setAnchorPoint(engine::Vec2(0, 0));
    addChild(button, -100);
  }
  startAntenna();
  return true;
}

int Antenna::getNewRandowLevel() {
  int next = level;
  // Draws again until the value differs, so a change of level is never a repeat.
  while (next == level) {
    next = static_cast<int>(engine::arc4random() % 5 + 1);
  }
  return next;
}

void Antenna::setAntenna(bool) {
  const int next = getNewRandowLevel();
  const int count = static_cast<int>(bars.size());
  // Falling from 5 to 2, bars 4, 3 and 2 fade out after 0, 0.2 and 0.4 s, highest first, while
  // bars 1 and 0 are set fully opaque.
  if (next < level) {
    int step = 0;
    for (int i = count - 1; i >= 0; --i, ++step) {
      if (i >= next) {
        bars[i]->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * step),
                                                    engine::FadeOut::create(0.2f)));
      } else {
        bars[i]->setOpacity(255);
      }
    }
  } else {
    for (int i = 0; i < count; ++i) {
      if (i < next) {
        bars[i]->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * i),
                                                    engine::FadeIn::create(0.2f)));
      } else {
        bars[i]->setOpacity(0);
      }
    }
  }
  level = next;
}

void Antenna::updateAntenna(float) {
  // The fades run on the bars, not on this node, so only actions of the node itself make a tick
  // pass without effect.
  if (getNumberOfRunningActions() == 0) {
    setAntenna(false);
  }
}

void Antenna::startAntenna() {
  unschedule(kTickKey);
  schedule([this](float dt) { updateAntenna(dt); }, kTickInterval, kTickKey);
}

void Antenna::stopAntenna() {
  unschedule(kTickKey);
}

void Antenna::setAntennaEnabled(bool enabled) {
  setStatusItemButtonEnabled(button, enabled);
}

void Antenna::blinkFullSignal(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  if (!beginStatusItemTap(this, type, "STATUS_BAR_ANTENNA_BUTTON_PRESSED", sound,
                          kBusyMarkerSeconds)) {
    return;
  }
  // With 5 stored, the next tick can only draw a lower level and so takes the falling branch.
  level = 5;
  for (size_t i = 0; i < bars.size(); ++i) {
    engine::Sprite* bar = bars[i];
    // Ends fades left over from setAntenna, which would otherwise change the opacity during the
    // blink.
    bar->stopAllActions();
    bar->setOpacity(0);
    bar->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f * i), engine::FadeIn::create(0.2f),
                                 engine::DelayTime::create(0.2f), engine::FadeOut::create(0.05f),
                                 engine::DelayTime::create(0.1f), engine::FadeIn::create(0.2f)));
  }
}
