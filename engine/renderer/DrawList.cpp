/*
 * Stores draw commands in one vector and their vertices, indices and characters in shared arenas,
 * which commands refer to by offset and count. beginTriangles() points _open at its new command so
 * that later vertices and indices count towards it, until another command or clear() closes it.
 * Offsets survive a copy or move unchanged, but _open must be found again in the new vector.
 */
#include "engine/renderer/DrawList.h"

#include <algorithm>

namespace engine {

DrawList::DrawList(const DrawList& other)
    : _commands(other._commands),
      _vertices(other._vertices),
      _indices(other._indices),
      _text(other._text) {
  reopen(other._open != nullptr);
}

DrawList::DrawList(DrawList&& other) noexcept
    : _commands(std::move(other._commands)),
      _vertices(std::move(other._vertices)),
      _indices(std::move(other._indices)),
      _text(std::move(other._text)) {
  reopen(other._open != nullptr);
  // The moved-from list's _open could still point into the buffer this list now owns, so it is
  // reset along with the vectors.
  other.clear();
}

DrawList& DrawList::operator=(const DrawList& other) {
  if (this != &other) {
    _commands = other._commands;
    _vertices = other._vertices;
    _indices = other._indices;
    _text = other._text;
    reopen(other._open != nullptr);
  }
  return *this;
}

DrawList& DrawList::operator=(DrawList&& other) noexcept {
  if (this != &other) {
    _commands = std::move(other._commands);
    _vertices = std::move(other._vertices);
    _indices = std::move(other._indices);
    _text = std::move(other._text);
    reopen(other._open != nullptr);
    other.clear();
  }
  return *this;
}

void DrawList::reopen(bool wasOpen) {
  // An open command is the last one in its list, so back() finds its counterpart.
  _open =
      wasOpen && !_commands.empty() ? std::get_if<TrianglesCommand>(&_commands.back()) : nullptr;
}

void DrawList::makeRoomForCommands() {
  // Called when the vector is full: capacity starts at 64, then doubles to 128 and so on.
  _commands.reserve(_commands.empty() ? 64 : 2 * _commands.size());
}

void DrawList::addText(TextCommand command, std::string_view text) {
  // The offset is taken before the append: with 10 characters stored, "abc" gets offset 10 and
  // length 3.
  command.textOffset = static_cast<uint32_t>(_text.size());
  command.textLength = static_cast<uint32_t>(text.size());
  _text.insert(_text.end(), text.begin(), text.end());
  push(command);
}

void DrawList::beginTriangles(InternedString texture) {
  TrianglesCommand command;
  command.texture = texture;
  command.firstVertex = static_cast<uint32_t>(_vertices.size());
  command.firstIndex = static_cast<uint32_t>(_indices.size());
  push(command);
  // Taken only after push(), which clears _open and may reallocate the vector.
  _open = std::get_if<TrianglesCommand>(&_commands.back());
}

void DrawList::addTriangles(InternedString texture, const std::vector<TexturedVertex>& vertices,
                            const std::vector<unsigned short>& indices) {
  beginTriangles(texture);
  std::copy(vertices.begin(), vertices.end(), appendVertices(vertices.size()));
  std::copy(indices.begin(), indices.end(), appendIndices(indices.size()));
}

void DrawList::clear() {
  _commands.clear();
  _vertices.clear();
  _indices.clear();
  _text.clear();
  _open = nullptr;
}

ArenaSpan<TexturedVertex> DrawList::vertices(const TrianglesCommand& command) const {
  // The sum is made in size_t, so where that is 64 bits wide large 32-bit values cannot wrap past
  // the test. A range beyond the arena gives an empty span.
  if (command.firstVertex + size_t(command.vertexCount) > _vertices.size()) return {};
  return {_vertices.data() + command.firstVertex, command.vertexCount};
}

ArenaSpan<unsigned short> DrawList::indices(const TrianglesCommand& command) const {
  if (command.firstIndex + size_t(command.indexCount) > _indices.size()) return {};
  return {_indices.data() + command.firstIndex, command.indexCount};
}

std::string_view DrawList::text(const TextCommand& command) const {
  if (command.textOffset + size_t(command.textLength) > _text.size()) return {};
  // The view points into the arena, so it holds only until the list is next changed.
  return std::string_view(_text.data() + command.textOffset, command.textLength);
}

}  // namespace engine
