/*
 * Folds a draw list into one 64-bit number, so that two lists can be compared without keeping
 * both. The list's length goes in first, then each command's kind and fields, all through one
 * Digest whose result depends on the order of the calls. Texture and font names count by their
 * interned ids, not their characters.
 */
#include "DrawListHash.h"

#include <cstring>
#include <type_traits>

#include "engine/renderer/DrawList.h"

namespace {

// FNV-1a over the fields' bytes (each field on its own, so no padding is read).
class Digest {
 public:
  // A seed of 0 leaves the standard FNV starting value as it is.
  explicit Digest(uint64_t seed) : _value(kOffset ^ seed) {}

  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      _value ^= p[i];
      _value *= kPrime;
    }
  }
  template <class T>
  void value(const T& v) {
    // Refuses structs at compile time. Floats count by their bits, so 0.0 and -0.0 give different
    // digests though they compare equal.
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>);
    bytes(&v, sizeof v);
  }
  void vec(const engine::Vec2& v) {
    value(v.x);
    value(v.y);
  }
  void size(const engine::Size& s) {
    value(s.width);
    value(s.height);
  }
  void color(const engine::Color4B& c) {
    const unsigned char rgba[4] = {c.r, c.g, c.b, c.a};
    bytes(rgba, 4);
  }
  void transform(const engine::AffineTransform& t) {
    const float parts[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    bytes(parts, sizeof parts);
  }
  void name(const engine::InternedString& s) { value(s.id()); }
  uint64_t result() const { return _value; }

 private:
  static constexpr uint64_t kOffset = 14695981039346656037ull;
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t _value;
};

}  // namespace

uint64_t hashDrawList(const engine::DrawList& list, uint64_t seed) {
  Digest d(seed);
  d.value(list.size());
  for (const engine::DrawCommand& command : list.commands()) {
    // The kind goes in before the fields, so commands of different kinds with the same field bytes
    // are told apart.
    d.value(command.index());
    if (auto* rect = std::get_if<engine::RectCommand>(&command)) {
      d.transform(rect->transform);
      d.size(rect->size);
      d.color(rect->color);
    } else if (auto* quad = std::get_if<engine::QuadCommand>(&command)) {
      d.transform(quad->transform);
      d.size(quad->size);
      d.name(quad->texture);
      d.vec(quad->textureRect.origin);
      d.size(quad->textureRect.size);
      d.value(quad->flippedX);
      d.value(quad->flippedY);
      d.color(quad->color);
    } else if (auto* triangles = std::get_if<engine::TrianglesCommand>(&command)) {
      d.name(triangles->texture);
      // The command only refers to its vertices and indices, which the list stores, so their
      // contents are fetched and hashed here.
      const auto vertices = list.vertices(*triangles);
      d.value(vertices.size());
      for (const engine::TexturedVertex& v : vertices) {
        d.vec(v.position);
        d.vec(v.uv);
        d.color(v.color);
      }
      const auto indices = list.indices(*triangles);
      d.value(indices.size());
      d.bytes(indices.begin(), indices.size() * sizeof(unsigned short));
    } else if (auto* text = std::get_if<engine::TextCommand>(&command)) {
      d.transform(text->transform);
      const std::string_view chars = list.text(*text);
      // The length marks where the characters end and the fields after them begin.
      d.value(chars.size());
      d.bytes(chars.data(), chars.size());
      d.name(text->fontFile);
      d.value(text->fontSize);
      d.color(text->color);
      d.value(text->hAlignment);
      d.value(text->vAlignment);
      d.size(text->dimensions);
    }
  }
  return d.result();
}
