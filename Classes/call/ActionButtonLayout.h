#pragma once

#include <vector>

#include "call/ActionCont.h"
#include "engine/base/Types.h"

// Where the twelve action buttons stand on the calling page's bottom strip. A strip taller than
// three button backgrounds holds three rows of four, anything lower two rows of six.
enum class ActionButtonRows { THREE, TWO };

ActionButtonRows actionButtonRows(float stripHeight, float buttonBackgroundHeight);

// The actions in the order the three-row layout shows them (kiss, dance, talk, umbrella /
// mixture, cold, sleep, ball / skate, bubblegum, insect, rope); entries with unknown ids keep
// their place after the known ones.
std::vector<ActionCont> threeRowOrder(const std::vector<ActionCont>& actions);

// The offset of button `index` (0..11) from the strip's centre. `button` is the size of a button
// background; `endHalfWidth` is half the end-call button background's width, by which the
// three-row layout shifts every row left.
engine::Vec2 actionButtonOffset(ActionButtonRows rows, int index, const engine::Size& strip,
                                const engine::Size& button, float endHalfWidth);

// The height above the strip's centre at which the two-row layout puts its top row, and with it
// the end-call button.
float twoRowTopOffset(const engine::Size& button);
