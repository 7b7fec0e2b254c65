#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {

class LayoutReader;
class Node;

// Makes the node of one class of a layout file and applies its properties. Loaders for a
// screen's own class derive from the loader of its engine base class and override createNode.
class NodeLoader : public Ref {
 public:
  bool init() { return true; }
  // Null when the node cannot be made; the reader then refuses the file.
  virtual Node* createNode(Node* parent, LayoutReader* reader) = 0;
  // Applies the standard properties, then the class-specific ones. False (with `error` set)
  // for a class-specific property of the wrong type.
  virtual bool applyProperties(Node* node, const LayoutNodeDescription& description,
                               LayoutReader* reader, std::string& error);

 protected:
  // Class-specific properties; the base class knows none.
  virtual bool applyClassProperties(Node* node, const LayoutNodeDescription& description,
                                    std::string& error) {
    return true;
  }
};

// Typed access to class-specific properties: absent is fine, a wrong type fails.
bool layoutString(const LayoutNodeDescription& d, const char* key, std::string& out,
                  std::string& error);
bool layoutNumber(const LayoutNodeDescription& d, const char* key, float& out, std::string& error);
bool layoutBool(const LayoutNodeDescription& d, const char* key, bool& out, std::string& error);

class NodeNodeLoader : public NodeLoader {
 public:
  static NodeNodeLoader* loader() { return createAutoreleased<NodeNodeLoader>(); }
  Node* createNode(Node* parent, LayoutReader* reader) override;
};

class LayerLoader : public NodeNodeLoader {
 public:
  static LayerLoader* loader() { return createAutoreleased<LayerLoader>(); }
  Node* createNode(Node* parent, LayoutReader* reader) override;
};

class LayerColorLoader : public LayerLoader {
 public:
  static LayerColorLoader* loader() { return createAutoreleased<LayerColorLoader>(); }
  Node* createNode(Node* parent, LayoutReader* reader) override;

 protected:
  bool applyClassProperties(Node* node, const LayoutNodeDescription& d,
                            std::string& error) override;
};

class SpriteLoader : public NodeNodeLoader {
 public:
  static SpriteLoader* loader() { return createAutoreleased<SpriteLoader>(); }
  Node* createNode(Node* parent, LayoutReader* reader) override;

 protected:
  bool applyClassProperties(Node* node, const LayoutNodeDescription& d,
                            std::string& error) override;
};

class LabelLoader : public NodeNodeLoader {
 public:
  static LabelLoader* loader() { return createAutoreleased<LabelLoader>(); }
  Node* createNode(Node* parent, LayoutReader* reader) override;

 protected:
  bool applyClassProperties(Node* node, const LayoutNodeDescription& d,
                            std::string& error) override;
};

class ButtonLoader : public NodeNodeLoader {
 public:
  static ButtonLoader* loader() { return createAutoreleased<ButtonLoader>(); }
  Node* createNode(Node* parent, LayoutReader* reader) override;

 protected:
  bool applyClassProperties(Node* node, const LayoutNodeDescription& d,
                            std::string& error) override;
};

}  // namespace engine
