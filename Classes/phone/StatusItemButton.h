#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

// The invisible touch area of a tappable status-bar item: "status-empty-button.png" with no
// pressed or disabled image, scaled by 1.3. Null when the button cannot be made.
engine::ui::Button* createStatusItemButton(
    const std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>& handler);

// Enables or disables an item's button; nothing for no button. Only the battery keeps its look
// when disabled (it sets its button bright itself).
void setStatusItemButtonEnabled(engine::ui::Button* button, bool enabled);

// The part every status item's tap shares: a finished tap is reported as `eventName`; on an idle
// item it also plays `sound` and starts a delay of `busySeconds` on the item, whose running
// action marks it busy so later taps are only reported. True when the item should now animate.
bool beginStatusItemTap(engine::Node* item, engine::ui::Widget::TouchEventType type,
                        const char* eventName, const std::string& sound, float busySeconds);
