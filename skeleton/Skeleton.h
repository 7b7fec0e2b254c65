#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

// A bone's local pose and, after Skeleton::updateWorldTransform, its world transform:
// world point = (a * x + b * y + worldX, c * x + d * y + worldY).
struct Bone {
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  engine::Vec2 localToWorld(float lx, float ly) const {
    return {a * lx + b * ly + worldX, c * lx + d * ly + worldY};
  }
};

struct Slot {
  int bone = 0;
  engine::Color4F color{1, 1, 1, 1};
  const Attachment* attachment = nullptr;
  const Attachment* setupAttachment = nullptr;  // the setup attachment in the current skin
};

// One posable instance of a skeleton file. Posing and bounds allocate nothing.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *_data; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return _data; }
  std::vector<Bone>& bones() { return _bones; }
  const std::vector<Bone>& bones() const { return _bones; }
  std::vector<Slot>& slots() { return _slots; }
  const std::vector<Slot>& slots() const { return _slots; }

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void updateWorldTransform();

  // Switches to the named skin (attachments are looked up in it first, then in the default
  // skin); an unknown name logs an error and keeps the current skin.
  bool setSkin(std::string_view skinName);
  const Skin* skin() const { return _skin; }
  // The attachment of that name for a slot, from the current skin, then the default skin.
  const Attachment* findAttachment(int slot, std::string_view attachmentName) const;

  // World positions (x, y per vertex) of the slot's attachment; out holds 2 * vertexCount.
  void computeWorldVertices(const Slot& slot, float* out) const;
  // Axis-aligned box of every attachment shown (slot alpha above 0), in the skeleton's space;
  // a zero rectangle at the origin when nothing is shown.
  engine::Rect getBounds() const;

  engine::Color4F color{1, 1, 1, 1};
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;  // negative values mirror

 private:
  void refreshSetupAttachments();

  std::shared_ptr<const SkeletonData> _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  const Skin* _skin = nullptr;
  mutable std::vector<float> _scratch;  // world vertices for getBounds
};

}  // namespace skeleton
