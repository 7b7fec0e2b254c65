#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace skeleton {

struct Animation;
struct SkeletonData;

// Crossfade durations by (from, to) animation pair; a later set overwrites an earlier one and
// a pair never set mixes in the default duration (0 unless changed).
class MixTable {
 public:
  explicit MixTable(std::shared_ptr<const SkeletonData> data);

  // Returns false when either name is not an animation of the skeleton (nothing is stored).
  bool setMix(std::string_view from, std::string_view to, float duration);
  float getMix(const Animation* from, const Animation* to) const;
  void setDefaultMix(float duration);
  float getDefaultMix() const { return _defaultMix; }

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::map<std::pair<const Animation*, const Animation*>, float> _mixes;
  float _defaultMix = 0;
};

}  // namespace skeleton
