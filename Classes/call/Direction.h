#pragma once

// The sense of a motion on the calling page's background, as the factor of its distance or
// angle.
enum DIRECTION {
  DIRECTION_LEFT = -1,
  DIRECTION_RIGHT = 1,
};
