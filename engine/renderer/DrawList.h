#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// What one frame draws, in draw order, as plain data. Nodes append to it from Node::draw; a
// Renderer turns it into pixels (or records it, in tests). All geometry is in world space
// (design resolution, origin at the lower left, y up) through each command's transform.

// A filled rectangle (0, 0, size) in node space.
struct RectCommand {
  AffineTransform transform;
  Size size;
  Color4B color;
};

// A textured rectangle (0, 0, size) in node space showing `textureRect` (texture pixels; an empty
// rect means the whole texture) of the image `texture` (its path), tinted by `color`.
struct QuadCommand {
  AffineTransform transform;
  Size size;
  std::string texture;
  Rect textureRect;
  bool flippedX = false;
  bool flippedY = false;
  Color4B color = Color4B::WHITE;
};

// Textured triangles with vertices already in world space (skeleton attachments, particles).
struct TexturedVertex {
  Vec2 position;
  Vec2 uv;  // 0..1 over the texture, v down
  Color4B color = Color4B::WHITE;
};
struct TrianglesCommand {
  std::string texture;
  std::vector<TexturedVertex> vertices;
  // Three indices per triangle; when empty, the vertices are taken three by three.
  std::vector<unsigned short> indices;
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text laid out in the box (0, 0, dimensions) in node space (dimensions zero: one line as wide
// as it needs, starting at the origin).
struct TextCommand {
  AffineTransform transform;
  std::string text;
  std::string fontFile;  // a TTF path, or a system font name
  float fontSize = 12;
  Color4B color = Color4B::WHITE;
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  Size dimensions;
};

using DrawCommand = std::variant<RectCommand, QuadCommand, TrianglesCommand, TextCommand>;

class DrawList {
 public:
  template <class Command>
  void add(Command&& command) {
    _commands.emplace_back(std::in_place_type<std::decay_t<Command>>,
                           std::forward<Command>(command));
  }
  void clear() { _commands.clear(); }
  const std::vector<DrawCommand>& commands() const { return _commands; }
  size_t size() const { return _commands.size(); }
  bool empty() const { return _commands.empty(); }

 private:
  std::vector<DrawCommand> _commands;
};

}  // namespace engine
