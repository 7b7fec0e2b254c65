/*
 * Builds a live node tree from a layout description, in two phases. readNodeGraphFromFile loads
 * the bytes and passes them to readNodeGraphFromData, which parses them and checks every class
 * name before the first node is made. readNode then recurses: it creates a node, applies its
 * properties, runs its hooks through bindHooks, reads its children, attaches them and tells the
 * listener. _root points to the first node made while the read lasts, because member names and
 * selectors are resolved against it. _error collects the reason for a failure, which is logged
 * once at the top.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"
#include "engine/resources/ResourceAccess.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Every class is known before any node is made, so an unknown class refuses the file before a
// hook has run.
bool checkClasses(const LayoutNodeDescription& d, const NodeLoaderLibrary& library,
                  const std::string& where, std::string& error) {
  if (!library.getNodeLoader(d.className)) {
    error = where + ".class: unknown class \"" + d.className + "\"";
    return false;
  }
  // Walks depth first in file order, so the error names the first unknown class in the file, such
  // as "root.children[1].class".
  for (size_t i = 0; i < d.children.size(); ++i) {
    if (!checkClasses(d.children[i], library, where + ".children[" + std::to_string(i) + "]",
                      error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

LayoutReader::LayoutReader(NodeLoaderLibrary* library,
                           MemberVariableAssigner* memberVariableAssigner,
                           SelectorResolver* selectorResolver,
                           NodeLoaderListener* nodeLoaderListener)
    : _library(library),
      _memberVariableAssigner(memberVariableAssigner),
      _selectorResolver(selectorResolver),
      _nodeLoaderListener(nodeLoaderListener) {}

// `fileName` also serves as the source name in later log messages.
Node* LayoutReader::readNodeGraphFromFile(const std::string& fileName) {
  std::string fullPath = resolveResourcePath(fileName);
  std::vector<unsigned char> bytes;
  if (fullPath.empty() || !readResourceFile(fullPath, bytes)) {
    logError("LayoutReader: cannot read layout file %s", fileName.c_str());
    return nullptr;
  }
  return readNodeGraphFromData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), fileName);
}

Node* LayoutReader::readNodeGraphFromData(const char* data, size_t size,
                                          const std::string& sourceName) {
  LayoutNodeDescription description;
  _error.clear();
  if (!_library) {
    logError("LayoutReader: %s: no node loader library", sourceName.c_str());
    return nullptr;
  }
  // The order matters: checkClasses needs a description that parsed completely.
  if (!parseLayoutDocument(data, size, description, _error) ||
      !checkClasses(description, *_library, "root", _error)) {
    logError("LayoutReader: %s: %s", sourceName.c_str(), _error.c_str());
    return nullptr;
  }
  // Hooks run caller code during the read, and that code may drop its last reference to this
  // reader. The local reference keeps the members valid until the method returns.
  RefPtr<LayoutReader> keepAlive(this);
  // readNode takes the first node it makes as the root, so this must be null when the read starts.
  _root = nullptr;
  RefPtr<Node> root = readNode(description, nullptr, "root");
  _root = nullptr;
  if (!root) {
    logError("LayoutReader: %s: %s", sourceName.c_str(), _error.c_str());
    return nullptr;
  }
  return root.get();  // still autoreleased by its loader
}

// Returns null with _error set if this node or one below it fails. `parent` goes only to the
// loader; the caller does the attaching, so during its own hooks a node has not yet been added to
// its parent by the reader.
Node* LayoutReader::readNode(const LayoutNodeDescription& d, Node* parent,
                             const std::string& where) {
  NodeLoader* loader = _library->getNodeLoader(d.className);
  // Holds the loader through the hooks and child reads below, since it is still passed to the
  // listener at the end.
  RefPtr<NodeLoader> keepLoader(loader);
  RefPtr<Node> node = loader->createNode(parent, this);
  if (!node) {
    _error = where + ": the loader of \"" + d.className + "\" made no node";
    return nullptr;
  }
  // Set before the properties and hooks, which may ask for the document root. Children are read
  // later and find it already set.
  if (!_root) _root = node.get();
  if (!loader->applyProperties(node.get(), d, this, _error)) {
    // Completes the path: "properties.file: expected a string" becomes
    // "root.children[0].properties.file: expected a string".
    _error = where + "." + _error;
    return nullptr;
  }
  bindHooks(d, node.get());
  // The children are read in file order, then attached in z order (stably, so equal z keeps file
  // order): each then lands at the end of the parent's list. Attached as read, each would be
  // inserted before those of higher z, shifting them all.
  std::vector<std::pair<int, RefPtr<Node>>> children;
  children.reserve(d.children.size());
  for (size_t i = 0; i < d.children.size(); ++i) {
    const auto& childDescription = d.children[i];
    Node* child =
        readNode(childDescription, node.get(), where + ".children[" + std::to_string(i) + "]");
    if (!child) return nullptr;
    // The parent's size was applied before its children were read. With a parent of 200 by 100,
    // [0.5, 0.25] puts the child at (100, 25).
    if (childDescription.positionPercent) {
      const Size& area = node->getContentSize();
      child->setPosition(area.width * childDescription.positionPercent->x,
                         area.height * childDescription.positionPercent->y);
    }
    // Without a zOrder in the file, the value the child already has is used, so addChild doesn't
    // reset it.
    children.emplace_back(childDescription.zOrder.value_or(child->getLocalZOrder()), child);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [zOrder, child] : children)
    node->addChild(child.get(), zOrder);
  // A node that is itself a listener replaces the reader's listener for that node. Children have
  // been through this step already, so the root is reported last.
  if (auto* listener = dynamic_cast<NodeLoaderListener*>(node.get())) {
    listener->onNodeLoaded(node.get(), loader);
  } else if (_nodeLoaderListener) {
    _nodeLoaderListener->onNodeLoaded(node.get(), loader);
  }
  return node.get();
}

// Offers each name to the tree first and to the reader's own hook only if that declines. Custom
// properties ask the node itself, while member names and selectors ask the root. A name nobody
// takes is logged and does not fail the read.
void LayoutReader::bindHooks(const LayoutNodeDescription& d, Node* node) {
  for (const auto& [name, value] : d.customProperties) {
    auto* own = dynamic_cast<MemberVariableAssigner*>(node);
    bool taken = own && own->onAssignCustomProperty(node, name, value);
    if (!taken && _memberVariableAssigner) {
      taken = _memberVariableAssigner->onAssignCustomProperty(node, name, value);
    }
    if (!taken) log("LayoutReader: custom property %s not taken", name.c_str());
  }
  if (!d.memberName.empty()) {
    auto* rootAssigner = dynamic_cast<MemberVariableAssigner*>(_root);
    bool bound = rootAssigner && rootAssigner->onAssignMemberVariable(_root, d.memberName, node);
    if (!bound && _memberVariableAssigner) {
      bound = _memberVariableAssigner->onAssignMemberVariable(_root, d.memberName, node);
    }
    if (!bound) log("LayoutReader: member %s not bound", d.memberName.c_str());
  }
  auto* rootResolver = dynamic_cast<SelectorResolver*>(_root);
  if (!d.menuSelector.empty()) {
    MenuSelector selector;
    if (rootResolver) selector = rootResolver->onResolveMenuItemSelector(_root, d.menuSelector);
    if (!selector && _selectorResolver) {
      selector = _selectorResolver->onResolveMenuItemSelector(_root, d.menuSelector);
    }
    if (!selector) log("LayoutReader: menu selector %s not resolved", d.menuSelector.c_str());
    // An empty function is not installed, so an unresolved name leaves the item's callback as it
    // was.
    if (auto* item = dynamic_cast<MenuItem*>(node); item && selector) item->setCallback(selector);
  }
  if (!d.controlSelector.empty()) {
    ControlSelector selector;
    if (rootResolver) selector = rootResolver->onResolveControlSelector(_root, d.controlSelector);
    if (!selector && _selectorResolver) {
      selector = _selectorResolver->onResolveControlSelector(_root, d.controlSelector);
    }
    if (!selector) {
      log("LayoutReader: control selector %s not resolved", d.controlSelector.c_str());
    }
    if (auto* widget = dynamic_cast<ui::Widget*>(node); widget && selector) {
      widget->addTouchEventListener(selector);
    }
  }
}

}  // namespace engine
