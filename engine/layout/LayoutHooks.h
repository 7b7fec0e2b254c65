#pragma once

#include <functional>
#include <string>

#include "engine/layout/LayoutDocument.h"
#include "engine/ui/Widget.h"

namespace engine {

class Node;
class NodeLoader;
class Ref;

using MenuSelector = std::function<void(Ref*)>;
using ControlSelector = ui::Widget::ccWidgetTouchCallback;

// The hooks a layout file calls back into; a screen read from a layout file implements them.
// See engine/layout/FORMAT.md for the order in which the reader calls them.
class SelectorResolver {
 public:
  virtual ~SelectorResolver() = default;
  // An empty function means "not resolved here".
  virtual MenuSelector onResolveMenuItemSelector(Ref* target, const std::string& selectorName) = 0;
  virtual ControlSelector onResolveControlSelector(Ref* target,
                                                   const std::string& selectorName) = 0;
};

class MemberVariableAssigner {
 public:
  virtual ~MemberVariableAssigner() = default;
  // `target` is the document root; returns whether the name was bound.
  virtual bool onAssignMemberVariable(Ref* target, const std::string& memberName, Node* node) = 0;
  // `target` is the node that carries the property; returns whether it was taken.
  virtual bool onAssignCustomProperty(Ref* target, const std::string& propertyName,
                                      const LayoutValue& value) {
    return false;
  }
};

class NodeLoaderListener {
 public:
  virtual ~NodeLoaderListener() = default;
  // Runs once the node's whole subtree is attached.
  virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
