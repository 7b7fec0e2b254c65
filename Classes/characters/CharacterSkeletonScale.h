#pragma once

#include "engine/base/Types.h"

// The scale of the shared character skeleton for a visible screen size: 0.375 of the screen's
// size relative to 640 wide (tall screens) or 960 high (the others).
float characterSkeletonScale(const engine::Size& visibleSize);
