#pragma once

#include <functional>

#include "engine/ui/Widget.h"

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
