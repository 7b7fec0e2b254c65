/*
 * Maps the class names used in layouts to the loader objects that make their nodes. A default
 * library starts with the engine's own six classes. Further registrations add names or replace
 * loaders, and lookups return null for a name that was not registered. The map holds its loaders
 * through RefPtr.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/base/Log.h"

namespace engine {

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
  NodeLoaderLibrary* library = create();
  if (library) library->registerDefaultNodeLoaders();
  return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
  registerNodeLoader("Node", NodeNodeLoader::loader());
  registerNodeLoader("Layer", LayerLoader::loader());
  registerNodeLoader("LayerColor", LayerColorLoader::loader());
  registerNodeLoader("Sprite", SpriteLoader::loader());
  registerNodeLoader("Label", LabelLoader::loader());
  registerNodeLoader("Button", ButtonLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
  if (className.empty() || !loader) {
    logError("NodeLoaderLibrary: a loader needs a class name and a loader object");
    return;
  }
  _loaders[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
  _loaders.erase(className);
}

// The pointer is borrowed: replacing or unregistering the name drops the library's own reference.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
  auto found = _loaders.find(className);
  return found == _loaders.end() ? nullptr : found->second.get();
}

}  // namespace engine
