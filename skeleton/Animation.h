#pragma once

#include <string>
#include <vector>

#include "skeleton/Curves.h"

namespace skeleton {

// Keys of one property of one bone or slot over time.
struct Timeline {
  enum class Kind { Rotate, Translate, Scale, Shear, Attachment, Color };

  Kind kind = Kind::Rotate;
  int target = 0;            // bone index (rotate, translate, scale, shear) or slot index
  std::vector<float> times;  // non-decreasing
  // Per key: rotate 1 value (degrees added to the setup rotation); translate and shear 2 (added
  // to the setup values); scale 2 (multiplying the setup scale); colour 4 (r, g, b, a).
  std::vector<float> values;
  std::vector<std::string> names;  // attachment keys: the attachment name, empty for none
  Curves curves;

  int valuesPerKey() const;
  // The key in effect at time (the last key not after it), or -1 before the first key.
  int keyAt(float time) const;
};

// A user event key of an animation.
struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Animation {
  std::string name;
  float duration = 0;  // the latest key time over all timelines and events
  std::vector<Timeline> timelines;
  std::vector<EventKey> events;  // sorted by time
};

}  // namespace skeleton
