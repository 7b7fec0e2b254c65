// Skeleton files are assets from outside the code; the loader must refuse anything malformed
// without crashing, and whatever it accepts must pose, animate and bound safely.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"

namespace {

// Regions any fuzzed skin may name, so accepted inputs reach the UV mapping too.
std::shared_ptr<const skeleton::Atlas> makeAtlas() {
  auto atlas = std::make_shared<skeleton::Atlas>();
  atlas->parse(
      "p.png\nsize: 64,64\na\n  rotate: true\n  xy: 0,0\n  size: 8,4\nb\n  xy: 8,8\n"
      "  size: 8,8\n  orig: 10,10\n  offset: 1,1\n",
      "fuzz.atlas");
  return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  static const auto atlas = makeAtlas();
  std::string_view json(reinterpret_cast<const char*>(data), size);
  for (auto source : {atlas, std::shared_ptr<const skeleton::Atlas>()}) {
    auto skeletonData = skeleton::readSkeletonJson(json, source, 0.5f, "fuzz.json");
    skeleton::Skeleton pose(skeletonData);
    skeleton::AnimationState state(skeletonData);
    for (auto& skin : skeletonData->skins)
      pose.setSkin(skin.name);
    for (auto& animation : skeletonData->animations) {
      state.setMix(animation.name, skeletonData->animations.front().name, 0.1f);
      state.setAnimation(1, animation.name, true);
      state.addAnimation(1, animation.name, false, 0);
      for (float dt : {0.0f, 0.05f, 0.3f, 2.0f}) {
        state.update(dt);
        pose.setToSetupPose();
        state.apply(pose);
        pose.updateWorldTransform();
        pose.getBounds();
      }
    }
  }
  return 0;
}
