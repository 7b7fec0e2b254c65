#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace engine {

class Node;

// Builds a node tree from a layout file (format: engine/layout/FORMAT.md). The reader's own
// assigner, resolver and listener are used for nodes that do not implement the hooks
// themselves. A bad file (missing, not JSON, wrong version or types, unknown class, too deep)
// yields null and one logged error; nothing of it is kept.
class LayoutReader : public Ref {
 public:
  explicit LayoutReader(NodeLoaderLibrary* library,
                        MemberVariableAssigner* memberVariableAssigner = nullptr,
                        SelectorResolver* selectorResolver = nullptr,
                        NodeLoaderListener* nodeLoaderListener = nullptr);

  // The file name is resolved through the search paths. The result is autoreleased.
  Node* readNodeGraphFromFile(const std::string& fileName);
  Node* readNodeGraphFromData(const char* data, size_t size, const std::string& sourceName);

  NodeLoaderLibrary* getNodeLoaderLibrary() const { return _library.get(); }
  // The root of the tree being read (null outside a read).
  Node* getDocumentRoot() const { return _root; }

 private:
  Node* readNode(const LayoutNodeDescription& d, Node* parent, const std::string& where);
  void bindHooks(const LayoutNodeDescription& d, Node* node);

  RefPtr<NodeLoaderLibrary> _library;
  MemberVariableAssigner* _memberVariableAssigner;
  SelectorResolver* _selectorResolver;
  NodeLoaderListener* _nodeLoaderListener;
  Node* _root = nullptr;
  std::string _error;
};

}  // namespace engine
