#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/NodeLoader.h"

namespace engine {

// Loaders by class name. A registration under a taken name replaces the earlier loader.
class NodeLoaderLibrary : public Ref {
 public:
  // A library holding the default loaders: Node, Layer, LayerColor, Sprite, Label, Button.
  static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();
  static NodeLoaderLibrary* create() { return createAutoreleased<NodeLoaderLibrary>(); }
  bool init() { return true; }

  void registerDefaultNodeLoaders();
  void registerNodeLoader(const std::string& className, NodeLoader* loader);
  void unregisterNodeLoader(const std::string& className);
  // Null for an unknown class.
  NodeLoader* getNodeLoader(const std::string& className) const;

 private:
  std::map<std::string, RefPtr<NodeLoader>> _loaders;
};

}  // namespace engine
