#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace app_harness {

// The class name of a scene: the scene's own, or for a plain scene, its first child's
// ("PhoneGameScene"); "TransitionFade" and the like while a transition runs.
std::string sceneName(engine::Scene* scene);
std::string runningSceneName();
// The first visible node on the running scene that matches the path, or null. Segments are
// separated by '/', each a node name, "#tag" or a class name; each one is looked for among
// the descendants of the previous match.
engine::Node* findNode(const std::string& path);
engine::Vec2 centreOf(const engine::Node* node);
// The running scene's visible tree, one node a line: class, name, #tag and centre.
std::string describeTree();

}  // namespace app_harness
