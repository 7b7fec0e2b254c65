/*
 * Answers how many floats a key holds and which key is in effect.
 */
#include "skeleton/Animation.h"

#include <algorithm>

namespace skeleton {

int Timeline::valuesPerKey() const {
  switch (kind) {
    case Kind::Rotate:
      return 1;
    case Kind::Translate:
    case Kind::Scale:
    case Kind::Shear:
      return 2;
    case Kind::Color:
      return 4;
    case Kind::Attachment:
      return 0;
  }
  return 0;
}

int Timeline::keyAt(float time) const {
  // upper_bound passes equal times: for keys at 0, 1, 1, time 1 gives 3 - 1 = 2.
  auto after = std::upper_bound(times.begin(), times.end(), time);
  return static_cast<int>(after - times.begin()) - 1;
}

}  // namespace skeleton
