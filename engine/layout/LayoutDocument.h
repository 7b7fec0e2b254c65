#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// A loosely typed value of a layout file: class-specific properties and custom properties.
struct LayoutValue {
  enum class Type { Boolean, Number, String, NumberList };
  Type type = Type::Number;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<double> numbers;
};

// One node of a layout file, checked and typed; what the reader turns into a scene-graph node.
// Unset optionals leave the node's own defaults alone.
struct LayoutNodeDescription {
  std::string className;
  std::string name;
  std::string memberName;       // bound through the member-variable assigner of the root
  std::string menuSelector;     // resolved through the selector resolver
  std::string controlSelector;  // resolved through the selector resolver
  std::optional<int> tag;
  std::optional<int> zOrder;
  std::optional<Vec2> position;
  // Position as fractions of the parent's content size, so one file fits every screen size.
  // A child with both this and `position` refuses the file.
  std::optional<Vec2> positionPercent;
  std::optional<Vec2> anchorPoint;
  std::optional<Size> contentSize;
  std::optional<Vec2> scale;
  std::optional<float> rotation;
  std::optional<bool> visible;
  std::optional<int> opacity;
  std::optional<Color3B> color;
  std::optional<bool> ignoreAnchorPointForPosition;
  // Class-specific properties, for the node's loader ("file", "string", "fontSize", ...).
  std::map<std::string, LayoutValue> properties;
  // Handed to the custom-property assigner, in file order.
  std::vector<std::pair<std::string, LayoutValue>> customProperties;
  std::vector<LayoutNodeDescription> children;
};

constexpr const char* kLayoutFormatName = "toyphone-layout";
constexpr int kLayoutFormatVersion = 1;
// Deeper trees are refused: the reader builds them recursively.
constexpr int kMaxLayoutDepth = 64;
constexpr size_t kMaxLayoutBytes = 4 * 1024 * 1024;

// Parses a layout document (see engine/layout/FORMAT.md). On failure returns false and `error`
// names the offending place, e.g. "root.children[2].position: expected [x, y]".
bool parseLayoutDocument(const char* data, size_t size, LayoutNodeDescription& root,
                         std::string& error);

}  // namespace engine
