/*
 * Finds the parts of loaded skeleton data by name and measures its largest attachment, reading the
 * data without changing it.
 */
#include "skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/base/WorkCount.h"

namespace skeleton {
namespace {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
  // A linear scan in which the first match wins; each item looked at is reported as one work step.
  for (size_t i = 0; i < items.size(); ++i) {
    engine::addWorkSteps(1);
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

const Attachment* Skin::find(int slot, std::string_view attachmentName) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  auto& bySlot = slots[slot];
  // The map's std::less<> comparator accepts a string_view, so no temporary string is built.
  auto it = bySlot.find(attachmentName);
  return it == bySlot.end() ? nullptr : &it->second;
}

int SkeletonData::findBone(std::string_view boneName) const {
  return indexByName(bones, boneName);
}
int SkeletonData::findSlot(std::string_view slotName) const {
  return indexByName(slots, slotName);
}
int SkeletonData::findSkin(std::string_view skinName) const {
  return indexByName(skins, skinName);
}
int SkeletonData::findEvent(std::string_view eventName) const {
  return indexByName(events, eventName);
}

const Animation* SkeletonData::findAnimation(std::string_view animationName) const {
  int index = indexByName(animations, animationName);
  // Points into the vector, so it holds only while the list of animations is left alone.
  return index < 0 ? nullptr : &animations[index];
}

int SkeletonData::maxVertexCount() const {
  // Starting at 4 leaves room for a quad even when there are no skins.
  int most = 4;
  for (auto& skin : skins) {
    for (auto& bySlot : skin.slots) {
      for (auto& entry : bySlot)
        most = std::max(most, entry.second.vertexCount);
    }
  }
  return most;
}

}  // namespace skeleton
