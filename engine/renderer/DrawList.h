#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/InternedString.h"
#include "engine/base/Types.h"

namespace engine {

// What one frame draws, in draw order, as plain data. Nodes append to it from Node::draw; a
// Renderer turns it into pixels (or records it, in tests). All geometry is in world space
// (design resolution, origin at the lower left, y up) through each command's transform.
//
// Commands hold no heap memory of their own: texture and font names are interned, and the
// variable parts (triangle vertices and indices, texts) live in arenas of the list. Clearing
// keeps every buffer's capacity, so a steady frame allocates nothing.

// A filled rectangle (0, 0, size) in node space.
struct RectCommand {
  AffineTransform transform;
  Size size;
  Color4B color;
};

// A textured rectangle (0, 0, size) in node space showing `textureRect` (texture pixels; an empty
// rect means the whole texture) of the image `texture` (its path), tinted by `color`.
struct QuadCommand {
  QuadCommand() = default;
  QuadCommand(const AffineTransform& transform_, const Size& size_, InternedString texture_,
              const Rect& textureRect_, Color4B color_, bool flippedX_ = false,
              bool flippedY_ = false)
      : transform(transform_),
        size(size_),
        texture(texture_),
        textureRect(textureRect_),
        flippedX(flippedX_),
        flippedY(flippedY_),
        color(color_) {}

  AffineTransform transform;
  Size size;
  InternedString texture;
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
// Its vertices and indices are in the list's arenas: DrawList::vertices and DrawList::indices.
struct TrianglesCommand {
  InternedString texture;  // empty: untextured
  uint32_t firstVertex = 0, vertexCount = 0;
  // Three indices per triangle, counted from the command's first vertex; none: the vertices
  // are taken three by three.
  uint32_t firstIndex = 0, indexCount = 0;
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text laid out in the box (0, 0, dimensions) in node space (dimensions zero: one line as wide
// as it needs, starting at the origin). Its characters are in the list's arena: DrawList::text.
struct TextCommand {
  AffineTransform transform;
  uint32_t textOffset = 0, textLength = 0;  // set by DrawList::addText
  InternedString fontFile;                  // a TTF path, or a system font name
  float fontSize = 12;
  Color4B color = Color4B::WHITE;
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  Size dimensions;
};

using DrawCommand = std::variant<RectCommand, QuadCommand, TrianglesCommand, TextCommand>;

// A view of a run of arena elements (valid until the list is next changed).
template <class T>
struct ArenaSpan {
  const T* first = nullptr;
  size_t count = 0;
  const T* begin() const { return first; }
  const T* end() const { return first + count; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  const T& operator[](size_t i) const { return first[i]; }
};

class DrawList {
 public:
  DrawList() = default;
  DrawList(const DrawList& other);
  DrawList(DrawList&& other) noexcept;
  DrawList& operator=(const DrawList& other);
  DrawList& operator=(DrawList&& other) noexcept;

  void add(const RectCommand& command) { push(command); }
  void add(const QuadCommand& command) { push(command); }
  // A quad made in place at the end of the list, from QuadCommand's constructor arguments (a
  // sprite per frame: a command built aside and copied in stalls on the copy).
  template <class... Args>
  void addQuad(Args&&... args) {
    _open = nullptr;
    if (!hasRoomForCommand()) makeRoomForCommands();
    _commands.emplace_back(std::in_place_type<QuadCommand>, std::forward<Args>(args)...);
  }
  // Whether one more command fits without the command vector growing. Put as the vector's own
  // test, so that the compiler folds the two where both are made.
  bool hasRoomForCommand() const {
    return _commands.data() + _commands.size() != _commands.data() + _commands.capacity();
  }
  // Copies `text` into the list's text arena.
  void addText(TextCommand command, std::string_view text);
  // Starts a triangles command: the vertices and indices added next, until another command
  // starts, belong to it.
  void beginTriangles(InternedString texture);
  // One vertex at the end of the open command (a run of them: appendVertices).
  void addVertex(const TexturedVertex& vertex) {
    // Without an open command the vertex would belong to nothing.
    if (!_open) return;
    _vertices.push_back(vertex);
    ++_open->vertexCount;
  }
  // An index counted from the open command's first vertex.
  void addIndex(unsigned short index) {
    if (!_open) return;
    _indices.push_back(index);
    ++_open->indexCount;
  }
  // Room for n vertices (indices) at the end of the open command, for the caller to fill in:
  // one append for a run, instead of one a vertex. Null when no command is open.
  TexturedVertex* appendVertices(size_t n) {
    if (!_open) return nullptr;
    const size_t at = _vertices.size();
    _vertices.resize(at + n);
    _open->vertexCount += static_cast<uint32_t>(n);
    return _vertices.data() + at;
  }
  unsigned short* appendIndices(size_t n) {
    if (!_open) return nullptr;
    const size_t at = _indices.size();
    _indices.resize(at + n);
    _open->indexCount += static_cast<uint32_t>(n);
    return _indices.data() + at;
  }
  // Vertices in the open triangles command so far (0 when none is open).
  size_t openVertexCount() const { return _open ? _open->vertexCount : 0; }
  // A whole triangles command at once.
  void addTriangles(InternedString texture, const std::vector<TexturedVertex>& vertices,
                    const std::vector<unsigned short>& indices = {});

  void clear();
  const std::vector<DrawCommand>& commands() const { return _commands; }
  size_t size() const { return _commands.size(); }
  bool empty() const { return _commands.empty(); }

  ArenaSpan<TexturedVertex> vertices(const TrianglesCommand& command) const;
  ArenaSpan<unsigned short> indices(const TrianglesCommand& command) const;
  std::string_view text(const TextCommand& command) const;

 private:
  template <class Command>
  void push(const Command& command) {
    _open = nullptr;
    _commands.emplace_back(std::in_place_type<Command>, command);
  }
  // Grows the command vector out of line, so that the sprites' inline adds have no growth path
  // of their own to set registers aside for.
  [[gnu::cold]] void makeRoomForCommands();
  // The open command in this list's own vector after a copy or move.
  void reopen(bool wasOpen);

  std::vector<DrawCommand> _commands;
  std::vector<TexturedVertex> _vertices;
  std::vector<unsigned short> _indices;
  std::vector<char> _text;
  // The last command, while it takes vertices and indices. Only push() grows the command
  // vector, and it closes the command first, so the pointer stays valid while set.
  TrianglesCommand* _open = nullptr;
};

}  // namespace engine
