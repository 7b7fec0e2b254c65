/*
 * Keeps crossfade durations under ordered pairs of animation pointers; setMix resolves the names,
 * so getMix compares only pointers.
 */
#include "skeleton/MixTable.h"

#include <cmath>

#include "skeleton/SkeletonData.h"

namespace skeleton {
namespace {

// Negative, infinite and NaN durations become 0.
float sanitizedDuration(float duration) {
  return std::isfinite(duration) && duration > 0 ? duration : 0;
}

}  // namespace

MixTable::MixTable(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

bool MixTable::setMix(std::string_view from, std::string_view to, float duration) {
  const Animation* a = _data ? _data->findAnimation(from) : nullptr;
  const Animation* b = _data ? _data->findAnimation(to) : nullptr;
  if (!a || !b) return false;
  // Direction matters: a to b and b to a are separate entries.
  _mixes[{a, b}] = sanitizedDuration(duration);
  return true;
}

float MixTable::getMix(const Animation* from, const Animation* to) const {
  auto it = _mixes.find({from, to});
  // A pair explicitly set to 0 stays 0 whatever the default.
  return it == _mixes.end() ? _defaultMix : it->second;
}

void MixTable::setDefaultMix(float duration) {
  _defaultMix = sanitizedDuration(duration);
}

}  // namespace skeleton
