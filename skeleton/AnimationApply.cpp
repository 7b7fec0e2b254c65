/*
 * Poses a skeleton from one animation at one moment. For each timeline the key in effect is found,
 * its values are interpolated towards the next key, and the result is blended into the live bone
 * or slot. Key values for bones are relative to the setup pose, while the blend is measured from
 * the base pose the caller passes in, which must stay unchanged while several animations are
 * layered.
 */
#include "skeleton/AnimationApply.h"

#include <cmath>

namespace skeleton {
namespace {

// The shortest signed turn from one angle to another, in degrees.
float wrapDegrees(float degrees) {
  // fmod keeps the sign, so 350 becomes -10 and -350 becomes 10.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

// Samples the timeline's values at time into out (valuesPerKey floats). False before the first
// key, where the timeline has no say.
bool sample(const Timeline& timeline, float time, float* out) {
  int key = timeline.keyAt(time);
  if (key < 0) return false;
  const int n = timeline.valuesPerKey();
  const float* from = &timeline.values[static_cast<size_t>(key) * n];
  // Past the last key its values hold, as there is no next key to read.
  if (key + 1 >= static_cast<int>(timeline.times.size())) {
    for (int i = 0; i < n; ++i)
      out[i] = from[i];
    return true;
  }
  const float* to = from + n;
  float span = timeline.times[key + 1] - timeline.times[key];
  float percent = timeline.curves.percent(key, span > 0 ? (time - timeline.times[key]) / span : 1);
  for (int i = 0; i < n; ++i) {
    float delta = to[i] - from[i];
    // From 170 to -170 the raw delta is -340; wrapped it is 20, so the bone turns on through 180.
    if (timeline.kind == Timeline::Kind::Rotate) delta = wrapDegrees(delta);
    out[i] = from[i] + delta * percent;
  }
  return true;
}

void blend(float& value, float base, float target, float weight) {
  // With base 10, targets 20 and 30 at weights 0.25 and 0.75 add 2.5 and 15, giving 27.5 in either
  // order.
  value += (target - base) * weight;
}

}  // namespace

void applyAnimation(const Animation& animation, float time, float weight, Skeleton& skeleton,
                    const std::vector<Bone>& baseBones, const std::vector<Slot>& baseSlots) {
  // Attachment keys ignore the weight, so without this return an entry at weight 0 would still
  // switch attachments.
  if (weight <= 0) return;
  const SkeletonData& data = skeleton.data();
  auto& bones = skeleton.bones();
  auto& slots = skeleton.slots();
  for (const Timeline& timeline : animation.timelines) {
    if (timeline.kind == Timeline::Kind::Attachment) {
      int key = timeline.keyAt(time);
      if (key < 0) continue;
      const std::string& name = timeline.names[key];
      slots[timeline.target].attachment =
          name.empty() ? nullptr : skeleton.findAttachment(timeline.target, name);
      continue;
    }
    // Four floats hold a colour key, the widest kind.
    float v[4];
    if (!sample(timeline, time, v)) continue;
    if (timeline.kind == Timeline::Kind::Color) {
      Slot& slot = slots[timeline.target];
      const Slot& base = baseSlots[timeline.target];
      blend(slot.color.r, base.color.r, v[0], weight);
      blend(slot.color.g, base.color.g, v[1], weight);
      blend(slot.color.b, base.color.b, v[2], weight);
      blend(slot.color.a, base.color.a, v[3], weight);
      continue;
    }
    Bone& bone = bones[timeline.target];
    const Bone& base = baseBones[timeline.target];
    const BoneData& setup = data.bones[timeline.target];
    switch (timeline.kind) {
      case Timeline::Kind::Rotate:
        bone.rotation += wrapDegrees(setup.rotation + v[0] - base.rotation) * weight;
        break;
      case Timeline::Kind::Translate:
        blend(bone.x, base.x, setup.x + v[0], weight);
        blend(bone.y, base.y, setup.y + v[1], weight);
        break;
      case Timeline::Kind::Scale:
        blend(bone.scaleX, base.scaleX, setup.scaleX * v[0], weight);
        blend(bone.scaleY, base.scaleY, setup.scaleY * v[1], weight);
        break;
      case Timeline::Kind::Shear:
        blend(bone.shearX, base.shearX, setup.shearX + v[0], weight);
        blend(bone.shearY, base.shearY, setup.shearY + v[1], weight);
        break;
      case Timeline::Kind::Attachment:
      case Timeline::Kind::Color:
        break;
    }
  }
}

}  // namespace skeleton
