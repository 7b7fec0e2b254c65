#pragma once

#include <functional>
#include <string>

namespace engine {

// A string kept once for the whole process and known by its address, so that copying, comparing
// and hashing it costs a pointer. Made for the few names used every frame (texture paths, font
// files): interning looks the text up in a process-wide table (locked, so any thread may
// intern); the table only grows, so intern names, not data.
class InternedString {
 public:
  // The empty string; inline, since every draw command starts with one.
  InternedString() : _text(emptyText()) {}
  InternedString(const std::string& text);  // NOLINT: a name converts implicitly
  InternedString(const char* text);         // NOLINT

  const std::string& str() const { return *_text; }
  const char* c_str() const { return _text->c_str(); }
  bool empty() const { return _text->empty(); }

  bool operator==(const InternedString& other) const { return _text == other._text; }
  bool operator!=(const InternedString& other) const { return _text != other._text; }
  // The address identifies the text for as long as the process runs.
  const void* id() const { return _text; }

 private:
  static const std::string* emptyText() {
    static const std::string* const empty = internEmpty();
    return empty;
  }
  static const std::string* internEmpty();

  const std::string* _text;
};

}  // namespace engine

namespace std {
template <>
struct hash<engine::InternedString> {
  size_t operator()(const engine::InternedString& s) const noexcept {
    return hash<const void*>()(s.id());
  }
};
}  // namespace std
