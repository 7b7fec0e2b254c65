/*
 * Holds the loaders that create nodes and copy a checked description onto them. For each node the
 * reader calls createNode and then applyProperties, which runs the loader's applyClassProperties
 * before the settings shared by all classes. The class-specific code reads its values through
 * layoutString, layoutNumber and layoutBool, which separate an absent key from one of the wrong
 * type. A wrong type returns false with an error that starts at "properties.", and the reader puts
 * the node's path in front of it.
 */
#include "engine/layout/NodeLoader.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Returns null for an absent key. The pointer leads into the description's map, so it is valid
// only as long as that is unchanged.
const LayoutValue* findProperty(const LayoutNodeDescription& d, const char* key) {
  auto found = d.properties.find(key);
  return found == d.properties.end() ? nullptr : &found->second;
}

bool wrongType(const char* key, const char* expected, std::string& error) {
  error = std::string("properties.") + key + ": expected " + expected;
  return false;
}

}  // namespace

// An absent key counts as success and leaves `out` alone, so the caller sets its default first.
// False means only that the key is there with the wrong type.
bool layoutString(const LayoutNodeDescription& d, const char* key, std::string& out,
                  std::string& error) {
  const LayoutValue* v = findProperty(d, key);
  if (!v) return true;
  if (v->type != LayoutValue::Type::String) return wrongType(key, "a string", error);
  out = v->string;
  return true;
}

// The document parser has already refused numbers beyond float range, so the narrowing can't
// overflow.
bool layoutNumber(const LayoutNodeDescription& d, const char* key, float& out, std::string& error) {
  const LayoutValue* v = findProperty(d, key);
  if (!v) return true;
  if (v->type != LayoutValue::Type::Number) return wrongType(key, "a number", error);
  out = static_cast<float>(v->number);
  return true;
}

bool layoutBool(const LayoutNodeDescription& d, const char* key, bool& out, std::string& error) {
  const LayoutValue* v = findProperty(d, key);
  if (!v) return true;
  if (v->type != LayoutValue::Type::Boolean) return wrongType(key, "true or false", error);
  out = v->boolean;
  return true;
}

bool NodeLoader::applyProperties(Node* node, const LayoutNodeDescription& d, LayoutReader*,
                                 std::string& error) {
  // Class-specific first: a sprite's image sets its content size, which an explicit
  // contentSize then overrides.
  if (!applyClassProperties(node, d, error)) return false;
  // An empty name counts as not given. The optionals below work alike: an unset one leaves the
  // node's current value in place.
  if (!d.name.empty()) node->setName(d.name);
  if (d.tag) node->setTag(*d.tag);
  if (d.zOrder) node->setLocalZOrder(*d.zOrder);
  if (d.ignoreAnchorPointForPosition) {
    node->setIgnoreAnchorPointForPosition(*d.ignoreAnchorPointForPosition);
  }
  if (d.anchorPoint) node->setAnchorPoint(*d.anchorPoint);
  if (d.contentSize) node->setContentSize(*d.contentSize);
  if (d.position) node->setPosition(*d.position);
  if (d.scale) {
    node->setScaleX(d.scale->x);
    node->setScaleY(d.scale->y);
  }
  if (d.rotation) node->setRotation(*d.rotation);
  if (d.visible) node->setVisible(*d.visible);
  // The parser limits opacity to 0 to 255, which makes this cast lossless.
  if (d.opacity) node->setOpacity(static_cast<uint8_t>(*d.opacity));
  if (d.color) node->setColor(*d.color);
  return true;
}

Node* NodeNodeLoader::createNode(Node*, LayoutReader*) {
  return Node::create();
}

Node* LayerLoader::createNode(Node*, LayoutReader*) {
  return Layer::create();
}

Node* LayerColorLoader::createNode(Node*, LayoutReader*) {
  return LayerColor::create();
}

// Sets color and opacity from one list. The shared `color` and `opacity` keys are applied
// afterwards and win: color4 [255, 0, 0, 128] with opacity 64 ends as red at 64.
bool LayerColorLoader::applyClassProperties(Node* node, const LayoutNodeDescription& d,
                                            std::string& error) {
  const LayoutValue* v = findProperty(d, "color4");
  if (!v) return true;
  if (v->type != LayoutValue::Type::NumberList || v->numbers.size() != 4) {
    return wrongType("color4", "[r, g, b, a]", error);
  }
  uint8_t c[4];
  for (size_t i = 0; i < 4; ++i) {
    double n = v->numbers[i];
    // The range tests come first, so the cast to int only sees values from 0 to 255. It drops the
    // fraction: 12.5 becomes 12, differs from n and is refused.
    if (n < 0 || n > 255 || n != static_cast<int>(n)) {
      return wrongType("color4", "[r, g, b, a] with integers from 0 to 255", error);
    }
    c[i] = static_cast<uint8_t>(n);
  }
  node->setColor(Color3B(c[0], c[1], c[2]));
  node->setOpacity(c[3]);
  return true;
}

Node* SpriteLoader::createNode(Node*, LayoutReader*) {
  return Sprite::create();
}

bool SpriteLoader::applyClassProperties(Node* node, const LayoutNodeDescription& d,
                                        std::string& error) {
  // The cast is unchecked and relies on createNode having made a Sprite; a loader that derives
  // from this one must keep to that.
  auto* sprite = static_cast<Sprite*>(node);
  std::string file;
  bool flippedX = false, flippedY = false;
  // All values are read before the sprite is touched, so a wrong type leaves it unchanged.
  if (!layoutString(d, "file", file, error) || !layoutBool(d, "flippedX", flippedX, error) ||
      !layoutBool(d, "flippedY", flippedY, error)) {
    return false;
  }
  // A missing image leaves an empty sprite (logged by the texture cache), as in code.
  if (!file.empty()) sprite->setTexture(file);
  sprite->setFlippedX(flippedX);
  sprite->setFlippedY(flippedY);
  return true;
}

Node* LabelLoader::createNode(Node*, LayoutReader*) {
  return Label::create();
}

bool LabelLoader::applyClassProperties(Node* node, const LayoutNodeDescription& d,
                                       std::string& error) {
  auto* label = static_cast<Label*>(node);
  std::string text, fontName;
  // Starts from the label's own size, so a file without fontSize keeps it.
  float fontSize = label->getFontSize();
  if (!layoutString(d, "string", text, error) || !layoutString(d, "fontName", fontName, error) ||
      !layoutNumber(d, "fontSize", fontSize, error)) {
    return false;
  }
  // Refuses zero and negative sizes; written as a negated test, it would refuse NaN too.
  if (!(fontSize > 0)) return wrongType("fontSize", "a positive number", error);
  // Both setters run even when their keys are absent, and then receive an empty font name or text.
  label->setFont(fontName, fontSize);
  label->setString(text);
  return true;
}

Node* ButtonLoader::createNode(Node*, LayoutReader*) {
  return ui::Button::create();
}

bool ButtonLoader::applyClassProperties(Node* node, const LayoutNodeDescription& d,
                                        std::string& error) {
  auto* button = static_cast<ui::Button*>(node);
  std::string normal, pressed, disabled;
  if (!layoutString(d, "normal", normal, error) || !layoutString(d, "pressed", pressed, error) ||
      !layoutString(d, "disabled", disabled, error)) {
    return false;
  }
  // A state whose key is absent is passed as an empty file name.
  button->loadTextures(normal, pressed, disabled);
  return true;
}

}  // namespace engine
