#pragma once

// Node::madeScaledTransforms, inline for the visits of Node and its subclasses (Node.cpp,
// Sprite.cpp): the common case of every frame.
#include <cstddef>
#include <cstring>

#include "engine/scene/Node.h"

namespace engine {

namespace node_lanes {

inline Lanes load4(const float* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

// Two floats and two zeros, in one 8-byte load.
inline Lanes load2(const float* from) {
  typedef long long Halves __attribute__((vector_size(16)));
  long long pair;
  std::memcpy(&pair, from, sizeof pair);
  return reinterpret_cast<Lanes>(Halves{pair, 0});
}

// The transform of a linear part (a b c d) and a translation (tx ty, two more lanes left out),
// in two wide stores: the widths draw reads a transform back in (narrower stores would stall
// those loads).
inline AffineTransform transformOf(Lanes linear, Lanes moved) {
  AffineTransform transform;
  std::memcpy(&transform.a, &linear, sizeof linear);
  std::memcpy(&transform.tx, &moved, 2 * sizeof(float));
  return transform;
}

}  // namespace node_lanes

// Every sprite an action moves or scales comes here each frame. The same products as
// updateNodeToParentTransform() and AffineTransform::concat, the zero terms included so that
// signs of zero stay as they were, made in registers: the compiler's own code for the two spilled
// the transform it had just made and read it back in wider loads, which stalls.
inline void Node::madeScaledTransforms(const AffineTransform& parentToWorld,
                                       node_lanes::Lanes& linear, node_lanes::Lanes& moved) const {
  using node_lanes::Lanes;
  using node_lanes::load2;
  using node_lanes::load4;
  static_assert(offsetof(AffineTransform, tx) == 4 * sizeof(float));
  const Lanes zero = {};
  // The two scales side by side, in one load (built lane by lane, the compiler went through the
  // stack).
  const Lanes scales = load2(&_scaleX);
  const Lanes scale = __builtin_shufflevector(scales, zero, 0, 4, 4, 1);  // a b c d
  const Lanes anchor = load2(&_anchorPointInPoints.x);
  Lanes anchorInParent = load2(&_position.x);
  if (_ignoreAnchorPointForPosition) anchorInParent += anchor;
  // (a ax + c ay, b ax + d ay), a b c d being sx 0 0 sy.
  const Lanes turned = scale * __builtin_shufflevector(anchor, anchor, 0, 0, 1, 1);
  const Lanes offset =
      anchorInParent - (turned + __builtin_shufflevector(turned, zero, 2, 3, 4, 4));
  std::memcpy(&_transform.a, &scale, sizeof scale);
  std::memcpy(&_transform.tx, &offset, 2 * sizeof(float));
  _transformDirty = false;

  // Its product with the parent's: columns (a b) and (c d) of the parent, each twice.
  const Lanes parent = load4(&parentToWorld.a);
  const Lanes ab = __builtin_shufflevector(parent, parent, 0, 1, 0, 1);
  const Lanes cd = __builtin_shufflevector(parent, parent, 2, 3, 2, 3);
  linear = ab * __builtin_shufflevector(scales, zero, 0, 0, 4, 4) +
           cd * __builtin_shufflevector(scales, zero, 4, 4, 1, 1);
  moved = ab * __builtin_shufflevector(offset, offset, 0, 0, 0, 0) +
          cd * __builtin_shufflevector(offset, offset, 1, 1, 1, 1) + load2(&parentToWorld.tx);
}

inline AffineTransform Node::madeScaledTransforms(const AffineTransform& parentToWorld) const {
  node_lanes::Lanes linear, moved;
  madeScaledTransforms(parentToWorld, linear, moved);
  return node_lanes::transformOf(linear, moved);
}

}  // namespace engine
