#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/InternedString.h"
#include "engine/scene/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

namespace skeleton {

// The scene-graph node of one animated skeleton. It advances its animation state every frame
// while it is running, draws the posed attachments as textured triangles with the node's
// displayed colour and opacity, and reports the bounding box of the pose's visible attachments
// in the parent's space. The skeleton's origin is the node's origin (the content size is zero,
// so the anchor point does not move it).
//
// A missing or bad skeleton or atlas file gives an empty skeleton (logged): the node still
// exists and works, but shows and plays nothing.
class SkeletonAnimation : public engine::Node {
 public:
  using TrackListener = AnimationState::TrackListener;
  using EventListener = AnimationState::EventListener;

  // The files are looked up through the search paths; scale multiplies every length.
  static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                               const std::string& atlasFile, float scale = 1);
  // Shares already loaded data (several nodes of one file). pageTextures: the full path of
  // each atlas page's image, in page order.
  static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data,
                                           std::vector<std::string> pageTextures = {});

  bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);
  bool initWithData(std::shared_ptr<const SkeletonData> data,
                    std::vector<std::string> pageTextures);

  // --- skins, mixes, tracks -----------------------------------------------------------------
  bool setSkin(const std::string& skinName);
  bool setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
  TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
  TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
  TrackEntry* getCurrent(int trackIndex = 0) const;
  void clearTracks();
  void clearTrack(int trackIndex = 0);
  // Seconds of animation per second of frame time (1 by default).
  void setTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
  float getTimeScale() const { return _timeScale; }

  // Called after the frame's update with what it raised; listeners may set animations.
  void setStartListener(TrackListener listener);
  void setInterruptListener(TrackListener listener);
  void setCompleteListener(TrackListener listener);
  void setEndListener(TrackListener listener);
  void setEventListener(EventListener listener);

  Skeleton& getSkeleton() { return *_skeleton; }
  AnimationState& getState() { return *_state; }
  bool isEmpty() const { return _skeleton->data().empty(); }

  // --- node ---------------------------------------------------------------------------------
  void update(float dt) override;
  void draw(engine::DrawList& list, const engine::AffineTransform& nodeToWorld) override;
  engine::Rect getBoundingBox() const override;

 private:
  void refreshPose();
  bool premultiplied(int page) const;
  // The attachment's vertices (posed in _worldVertices) and triangles, into the open command.
  void addAttachment(engine::DrawList& list, const Attachment& attachment,
                     const engine::AffineTransform& transform, engine::Color4B color) const;

  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::vector<engine::InternedString> _pageTextures;
  std::vector<float> _worldVertices;  // scratch for drawing
  float _timeScale = 1;
};

}  // namespace skeleton
