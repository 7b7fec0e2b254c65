#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screen. Its content size is the design resolution and it sits at the origin,
// so its space is world space.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
