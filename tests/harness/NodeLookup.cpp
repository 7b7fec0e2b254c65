/*
 * Finds nodes of the running scene by a slash-separated path and describes the visible tree as
 * text. findNode() takes one segment at a time and lets findBelow() search under the node found so
 * far, so a segment may skip levels. Hidden subtrees are left out of both the search and the
 * description.
 */
#include "harness/NodeLookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace app_harness {
namespace {

// Uses the object's dynamic type, so a pointer to the base class still gives the derived name, and
// keeps what follows the last "::": "engine::Scene" becomes "Scene". If demangling fails, the raw
// type name is used.
std::string demangledClassOf(const engine::Node* node) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : typeid(*node).name();
  // The demangler allocates the name with malloc, so it is freed here; after a failure it is null,
  // which free() accepts.
  std::free(name);
  const size_t colon = result.rfind("::");
  return colon == std::string::npos ? result : result.substr(colon + 2);
}

// A segment names a node by "#tag", by its name or by its class.
bool matchesSegment(engine::Node* node, const std::string& segment) {
  // "#12" means tag 12. Text that is not a number reads as 0, and a lone "#" is compared as a
  // name.
  if (segment.size() > 1 && segment[0] == '#') return node->getTag() == std::atoi(&segment[1]);
  return node->getName() == segment || demangledClassOf(node) == segment;
}

void collectMatches(engine::Node* root, const std::string& segment,
                    std::vector<engine::Node*>* found) {
  for (engine::Node* child : root->getChildren()) {
    if (!child->isVisible()) continue;
    if (matchesSegment(child, segment)) found->push_back(child);
    collectMatches(child, segment, found);
  }
}

// The first visible descendant of `root` that matches (its children first, then depth first in
// child order); "SEGMENT@N" is the N-th match (from 0) in depth-first order.
engine::Node* findBelow(engine::Node* root, const std::string& segment) {
  const size_t at = segment.rfind('@');
  // An "@" in first place is part of the name, as there would be nothing before it to match.
  if (at != std::string::npos && at > 0) {
    std::vector<engine::Node*> found;
    collectMatches(root, segment.substr(0, at), &found);
    // "Button@2" takes the third match. A negative number turns into a huge index and gives null
    // like any other index out of range.
    const size_t index = static_cast<size_t>(std::atoi(segment.c_str() + at + 1));
    return index < found.size() ? found[index] : nullptr;
  }
  // Direct children go first, so a plain segment can give another node than the same segment with
  // "@0", which may find a deeper node under an earlier child.
  for (engine::Node* child : root->getChildren()) {
    if (child->isVisible() && matchesSegment(child, segment)) return child;
  }
  for (engine::Node* child : root->getChildren()) {
    if (!child->isVisible()) continue;
    if (engine::Node* found = findBelow(child, segment)) return found;
  }
  return nullptr;
}

void describe(engine::Node* node, int depth, std::string* out) {
  const engine::Vec2 centre = centreOf(node);
  *out += std::string(depth * 2, ' ') + demangledClassOf(node) + " '" + node->getName() + "' #" +
          std::to_string(node->getTag()) + " (" + std::to_string(static_cast<int>(centre.x)) +
          ", " + std::to_string(static_cast<int>(centre.y)) + ")\n";
  for (engine::Node* child : node->getChildren())
    if (child->isVisible()) describe(child, depth + 1, out);
}

}  // namespace

std::string sceneName(engine::Scene* scene) {
  if (!scene) return "";
  std::string own = demangledClassOf(scene);
  // A plain Scene is just a wrapper, so its first child gives the name.
  if (own == "Scene" && !scene->getChildren().empty())
    return demangledClassOf(scene->getChildren().front());
  return own;
}

std::string runningSceneName() {
  return sceneName(engine::Director::getInstance()->getRunningScene());
}

engine::Node* findNode(const std::string& path) {
  engine::Node* at = engine::Director::getInstance()->getRunningScene();
  size_t start = 0;
  // A path may start with the running scene's own class ("MainScene/...").
  if (at && path.compare(0, path.find('/'), demangledClassOf(at)) == 0)
    start = path.find('/') == std::string::npos ? path.size() + 1 : path.find('/') + 1;
  // For a path that is just the scene's class, `start` was set past the end, and the scene itself
  // is the answer. For "MainScene/Menu" it is 10, where "Menu" begins.
  if (start > path.size()) return at;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    at = findBelow(at, path.substr(start, slash - start));
    start = slash + 1;
  }
  // The search checks visibility from the children down, so this last test covers the scene it
  // started from.
  return at && at->isVisibleWithAncestors() ? at : nullptr;
}

// Half the content size is the centre in the node's own space, (50, 20) for a node of 100 x 40;
// the conversion then applies the transforms of the node and its parents.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::string describeTree() {
  std::string out;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    describe(scene, 0, &out);
  return out;
}

}  // namespace app_harness
