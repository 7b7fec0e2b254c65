#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "skeleton/Animation.h"

namespace skeleton {

class Atlas;
struct AtlasRegion;

// How a bone takes over its parent's transform.
enum class TransformMode {
  Normal,
  OnlyTranslation,
  NoRotationOrReflection,
  NoScale,
  NoScaleOrReflection
};

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone, so bones can be posed in order
  float length = 0;
  float x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  TransformMode transformMode = TransformMode::Normal;
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
  std::string name;
  int bone = 0;
  engine::Color4F color{1, 1, 1, 1};
  std::string attachmentName;  // the setup pose's attachment; empty for none
  BlendMode blendMode = BlendMode::Normal;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

enum class AttachmentType { Region, Mesh };

// A textured polygon on a slot. A region is a quad (vertices bottom-left, top-left, top-right,
// bottom-right); a mesh is any triangle list, optionally weighted over several bones.
struct Attachment {
  AttachmentType type = AttachmentType::Region;
  std::string name;
  std::string path;  // the atlas region's name
  engine::Color4F color{1, 1, 1, 1};
  const AtlasRegion* region = nullptr;
  int vertexCount = 0;
  // Unweighted: x, y per vertex in the slot bone's space. Weighted: per vertex, for each of
  // its bones, x, y, weight in that bone's space (bone indices in `weightedBones`).
  std::vector<float> vertices;
  // Weighted meshes only: per vertex the bone count, then that many bone indices.
  std::vector<int> weightedBones;
  std::vector<float> uvs;  // page texture coordinates, u, v per vertex
  std::vector<unsigned short> triangles;
  float width = 0, height = 0;
  int hullLength = 0;

  bool weighted() const { return !weightedBones.empty(); }
};

// Attachments by slot and name.
struct Skin {
  std::string name;
  std::vector<std::map<std::string, Attachment, std::less<>>> slots;  // indexed by slot

  const Attachment* find(int slot, std::string_view attachmentName) const;
};

// Everything a skeleton file holds, shared by every skeleton made from it. An empty one (no
// bones) is what a failed load yields: it poses, animates and draws nothing.
struct SkeletonData {
  std::string name;
  std::string version;
  float width = 0, height = 0;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;
  int defaultSkin = -1;
  std::vector<EventData> events;
  std::vector<Animation> animations;
  std::shared_ptr<const Atlas> atlas;  // owns the regions attachments point at; may be null

  bool empty() const { return bones.empty(); }
  int findBone(std::string_view boneName) const;
  int findSlot(std::string_view slotName) const;
  int findSkin(std::string_view skinName) const;
  int findEvent(std::string_view eventName) const;
  const Animation* findAnimation(std::string_view animationName) const;
  // The largest vertex count of any attachment (sizes scratch buffers once).
  int maxVertexCount() const;
};

}  // namespace skeleton
