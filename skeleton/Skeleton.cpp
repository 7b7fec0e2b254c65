/*
 * Holds a live pose over shared skeleton data and turns it into world-space vertices. Bones and
 * slots are sized from the data, so one index means the same bone or slot in both. Local bone
 * values reach vertices and bounds only through updateWorldTransform, which must run again after
 * they change. Attachments are looked up in the current skin first, then in the default one.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "skeleton/Degrees.h"

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  // Null data becomes an empty skeleton, so the other methods can use _data without a test.
  if (!_data) _data = std::make_shared<SkeletonData>();
  _bones.resize(_data->bones.size());
  _slots.resize(_data->slots.size());
  for (size_t i = 0; i < _slots.size(); ++i)
    _slots[i].bone = _data->slots[i].bone;
  for (size_t i = 0; i < _bones.size(); ++i)
    _bones[i].parent = _data->bones[i].parent;
  _scratch.resize(static_cast<size_t>(_data->maxVertexCount()) * 2);
  // Must precede setToSetupPose, which copies the cached setupAttachment pointers into the slots.
  refreshSetupAttachments();
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (size_t i = 0; i < _bones.size(); ++i) {
    const BoneData& setup = _data->bones[i];
    Bone& bone = _bones[i];
    bone.x = setup.x;
    bone.y = setup.y;
    bone.rotation = setup.rotation;
    bone.scaleX = setup.scaleX;
    bone.scaleY = setup.scaleY;
    bone.shearX = setup.shearX;
    bone.shearY = setup.shearY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].color = _data->slots[i].color;
    _slots[i].attachment = _slots[i].setupAttachment;
  }
}

// Each parent must stand before its children in _bones, because a child reads the parent's world
// values computed earlier in this same loop.
void Skeleton::updateWorldTransform() {
  for (Bone& bone : _bones) {
    float rotationX = bone.rotation + bone.shearX;
    float rotationY = bone.rotation + 90 + bone.shearY;
    float la = cosDegrees(rotationX) * bone.scaleX, lb = cosDegrees(rotationY) * bone.scaleY;
    float lc = sinDegrees(rotationX) * bone.scaleX, ld = sinDegrees(rotationY) * bone.scaleY;
    if (bone.parent < 0) {
      // The root carries the skeleton's own placement and mirroring.
      bone.worldX = bone.x * scaleX + x;
      bone.worldY = bone.y * scaleY + y;
      bone.a = la * scaleX;
      bone.b = lb * scaleX;
      bone.c = lc * scaleY;
      bone.d = ld * scaleY;
      continue;
    }
    const Bone& p = _bones[bone.parent];
    // The bone's index is its distance from the start of the vector's contiguous storage.
    const TransformMode mode = _data->bones[&bone - _bones.data()].transformMode;
    // The position goes through the full parent matrix in every mode; the modes below change only
    // the axes.
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    switch (mode) {
      case TransformMode::Normal:
        break;
      case TransformMode::OnlyTranslation:
        // The skeleton's own scale still applies, so a mirrored skeleton mirrors this bone too.
        pa = scaleX;
        pb = 0;
        pc = 0;
        pd = scaleY;
        break;
      case TransformMode::NoRotationOrReflection: {
        // Keep the parent's scale along its axes, drop its rotation.
        pa = std::sqrt(p.a * p.a + p.c * p.c);
        pd = std::sqrt(p.b * p.b + p.d * p.d);
        pb = 0;
        pc = 0;
        break;
      }
      case TransformMode::NoScale:
      case TransformMode::NoScaleOrReflection: {
        // Keep the parent's rotation, drop its scale.
        float lengthX = std::sqrt(p.a * p.a + p.c * p.c);
        float lengthY = std::sqrt(p.b * p.b + p.d * p.d);
        // An axis of zero length is left as it is, which avoids dividing by zero.
        if (lengthX > 0) {
          pa /= lengthX;
          pc /= lengthX;
        }
        if (lengthY > 0) {
          pb /= lengthY;
          pd /= lengthY;
        }
        break;
      }
    }
    bone.a = pa * la + pb * lc;
    bone.b = pa * lb + pb * ld;
    bone.c = pc * la + pd * lc;
    bone.d = pc * lb + pd * ld;
  }
}

bool Skeleton::setSkin(std::string_view skinName) {
  int index = _data->findSkin(skinName);
  if (index < 0) {
    engine::logError("skeleton %s: no skin named %s", _data->name.c_str(),
                     std::string(skinName).c_str());
    return false;
  }
  _skin = &_data->skins[index];
  refreshSetupAttachments();
  // Slots showing an attachment by name switch to the new skin's attachment of that name.
  for (size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    // A name found in neither the new skin nor the default one leaves the slot empty.
    if (slot.attachment)
      slot.attachment = findAttachment(static_cast<int>(i), slot.attachment->name);
  }
  return true;
}

const Attachment* Skeleton::findAttachment(int slot, std::string_view attachmentName) const {
  if (_skin) {
    if (const Attachment* found = _skin->find(slot, attachmentName)) return found;
  }
  if (_data->defaultSkin >= 0) return _data->skins[_data->defaultSkin].find(slot, attachmentName);
  return nullptr;
}

void Skeleton::refreshSetupAttachments() {
  for (size_t i = 0; i < _slots.size(); ++i) {
    const std::string& name = _data->slots[i].attachmentName;
    _slots[i].setupAttachment = name.empty() ? nullptr : findAttachment(static_cast<int>(i), name);
  }
}

// out needs room for two floats per vertex of the slot's attachment; without an attachment nothing
// is written.
void Skeleton::computeWorldVertices(const Slot& slot, float* out) const {
  const Attachment* attachment = slot.attachment;
  if (!attachment) return;
  const float* v = attachment->vertices.data();
  if (!attachment->weighted()) {
    const Bone& bone = _bones[slot.bone];
    for (int i = 0; i < attachment->vertexCount; ++i, v += 2) {
      engine::Vec2 p = bone.localToWorld(v[0], v[1]);
      out[2 * i] = p.x;
      out[2 * i + 1] = p.y;
    }
    return;
  }
  // Each vertex has a bone count followed by that many bone indices, while v supplies x, y and
  // weight per bone. The entries 2, 0, 3 mean bones 0 and 3, and use six floats.
  const int* bones = attachment->weightedBones.data();
  for (int i = 0; i < attachment->vertexCount; ++i) {
    float wx = 0, wy = 0;
    int count = *bones++;
    for (int j = 0; j < count; ++j, v += 3) {
      const Bone& bone = _bones[*bones++];
      engine::Vec2 p = bone.localToWorld(v[0], v[1]);
      // Weights are used as given: world x values 10 and 20 weighted 0.25 and 0.75 give 17.5.
      wx += p.x * v[2];
      wy += p.y * v[2];
    }
    out[2 * i] = wx;
    out[2 * i + 1] = wy;
  }
}

// Slots without an attachment or with no alpha are skipped; if no vertex remains, the result is an
// all-zero rectangle.
engine::Rect Skeleton::getBounds() const {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (const Slot& slot : _slots) {
    if (!slot.attachment || slot.color.a <= 0) continue;
    computeWorldVertices(slot, _scratch.data());
    for (int i = 0; i < slot.attachment->vertexCount; ++i) {
      float vx = _scratch[2 * i], vy = _scratch[2 * i + 1];
      // The first vertex seeds the box; otherwise the initial zeros would stretch it to the
      // origin.
      if (!any) {
        minX = maxX = vx;
        minY = maxY = vy;
        any = true;
      }
      minX = std::min(minX, vx);
      maxX = std::max(maxX, vx);
      minY = std::min(minY, vy);
      maxY = std::max(maxY, vy);
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace skeleton
