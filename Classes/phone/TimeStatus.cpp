/*
 * Shows the local time as text on a tappable status item and rewrites it from a repeating
 * callback. init builds the button and the label, writes the time at once and only then starts the
 * callback, so the text is not blank for the first second. A touch on the button goes to
 * pulseClock, which lets a shared helper decide whether it counts before the whole node is
 * animated.
 */
#include "phone/TimeStatus.h"

#include "app/StringUtils.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "phone/ImageSize.h"
#include "phone/StatusItemButton.h"

namespace {

constexpr float kTickInterval = 1.0f;
constexpr float kBusyMarkerSeconds = 1.5f;
// Starting and stopping use this one key, so they cancel this callback and leave others on the
// node alone.
const char* const kTickKey = "updateTimeStatus";

// Pads to two digits for values from 0 up: 7 gives "07", 12 stays "12".
std::string twoDigits(int value) {
  const std::string text = inttostr(value);
  return value < 10 ? "0" + text : text;
}

}  // namespace

TimeStatus* TimeStatus::create() {
  return engine::createAutoreleased<TimeStatus>();
}

TimeStatus* TimeStatus::createTimeStatus() {
  return create();
}

TimeStatus::~TimeStatus() = default;

bool TimeStatus::init() {
  if (!Node::init()) {
    return false;
  }
  // The text is sized by the touch area's image before the area is scaled up.
  const float buttonHeight = imageSize("status-empty-button.png").height;
  button =
      createStatusItemButton([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        pulseClock(sender, type);
      });
  if (button) {
    addChild(button);
  }
  // The font size follows the image height: an image 50 high gives 30.
  label = engine::Label::createWithSystemFont("", "HelveticaNeue-Bold.ttf", 0.6f * buttonHeight,
                                              engine::Size(), engine::TextHAlignment::LEFT,
                                              engine::TextVAlignment::TOP);
  if (label) {
    label->setTextColor(engine::Color4B(32, 62, 68, 255));
    addChild(label);
  }
  updateTimeStatus(0);
  startTimeStatus();
  return true;
}

std::string TimeStatus::formatTime(const std::tm& time) {
  return twoDigits(time.tm_hour) + ":" + twoDigits(time.tm_min);
}

void TimeStatus::updateTimeStatus(float) {
  // Without a label the tick does nothing, so a failed label creation leaves init and the callback
  // working.
  if (!label) {
    return;
  }
  label->setString(formatTime(engine::Clock::localTime()));
}

void TimeStatus::startTimeStatus() {
  // Removing the earlier callback first means a repeated start leaves one tick running, not two.
  unschedule(kTickKey);
  schedule([this](float dt) { updateTimeStatus(dt); }, kTickInterval, kTickKey);
}

void TimeStatus::stopTimeStatus() {
  unschedule(kTickKey);
}

void TimeStatus::setTimeStatusEnabled(bool enabled) {
  setStatusItemButtonEnabled(button, enabled);
}

void TimeStatus::pulseClock(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  if (!beginStatusItemTap(this, type, "STATUS_BAR_TIME_BUTTON_PRESSED", tapSound,
                          kBusyMarkerSeconds)) {
    return;
  }
  // The steps last 0.1 + 5 x 0.2 = 1.1 s, less than the 1.5 passed to the helper. The last one
  // ends at scale 1.0, so the node is left at its normal size.
  runAction(
      engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.1f)),
                               engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0.9f)),
                               engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.1f)),
                               engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0.9f)),
                               engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.1f)),
                               engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.0f))));
}
