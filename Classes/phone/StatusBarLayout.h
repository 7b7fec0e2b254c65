#pragma once

#include "engine/base/Types.h"

// Where the status bar puts its items, in the bar's own space (origin at its lower left corner).
// Every size is that of the item's image at its natural size.
namespace status_bar_layout {

// All item centres lie at this fraction of the bar's height.
constexpr float kItemHeightFraction = 0.53f;

// Centred on the bar.
engine::Vec2 timePosition(const engine::Size& bar);
// The battery's background ends a quarter of the bar's height before the right edge.
engine::Vec2 batteryPosition(const engine::Size& bar, float batteryWidth);
// The flag ends a quarter of the bar's height left of the battery.
engine::Vec2 flagPosition(const engine::Size& bar, float batteryWidth, float flagWidth);
// The antenna is mirrored: its shortest bar starts a quarter of the bar's height from the left
// edge and the bottoms of its bars lie where a centred fifth bar's bottom would.
engine::Vec2 antennaPosition(const engine::Size& bar, const engine::Size& fifthAntennaBar);
// The rate star's centre half a star to the left of the flag's left edge.
engine::Vec2 rateButtonBesideFlag(const engine::Vec2& flag, float flagWidth, float starWidth);

}  // namespace status_bar_layout
