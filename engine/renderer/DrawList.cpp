#include "engine/renderer/DrawList.h"

namespace engine {

void DrawList::addText(TextCommand command, std::string_view text) {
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
  _openTriangles = true;
}

TrianglesCommand* DrawList::openTriangles() {
  return _openTriangles ? std::get_if<TrianglesCommand>(&_commands.back()) : nullptr;
}

void DrawList::addVertex(const TexturedVertex& vertex) {
  // Without an open command the vertex would belong to nothing.
  if (TrianglesCommand* command = openTriangles()) {
    _vertices.push_back(vertex);
    ++command->vertexCount;
  }
}

void DrawList::addIndex(unsigned short index) {
  if (TrianglesCommand* command = openTriangles()) {
    _indices.push_back(index);
    ++command->indexCount;
  }
}

size_t DrawList::openVertexCount() const {
  return _openTriangles ? std::get<TrianglesCommand>(_commands.back()).vertexCount : 0;
}

void DrawList::addTriangles(InternedString texture, const std::vector<TexturedVertex>& vertices,
                            const std::vector<unsigned short>& indices) {
  beginTriangles(texture);
  for (const TexturedVertex& vertex : vertices)
    addVertex(vertex);
  for (unsigned short index : indices)
    addIndex(index);
}

void DrawList::clear() {
  _commands.clear();
  _vertices.clear();
  _indices.clear();
  _text.clear();
  _openTriangles = false;
}

ArenaSpan<TexturedVertex> DrawList::vertices(const TrianglesCommand& command) const {
  if (command.firstVertex + size_t(command.vertexCount) > _vertices.size()) return {};
  return {_vertices.data() + command.firstVertex, command.vertexCount};
}

ArenaSpan<unsigned short> DrawList::indices(const TrianglesCommand& command) const {
  if (command.firstIndex + size_t(command.indexCount) > _indices.size()) return {};
  return {_indices.data() + command.firstIndex, command.indexCount};
}

std::string_view DrawList::text(const TextCommand& command) const {
  if (command.textOffset + size_t(command.textLength) > _text.size()) return {};
  return std::string_view(_text.data() + command.textOffset, command.textLength);
}

}  // namespace engine
