#include "engine/base/InternedString.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

struct Table {
  std::mutex mutex;
  // Node-based: an element's address stays while others come in.
  std::unordered_set<std::string> strings;
};

// Never destroyed: names may be used by objects that outlive static destruction.
Table& table() {
  static Table* instance = new Table();
  return *instance;
}

const std::string* intern(const std::string& text) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return &*t.strings.insert(text).first;
}

}  // namespace

const std::string* InternedString::internEmpty() {
  return intern(std::string());
}

InternedString::InternedString(const std::string& text)
    : _text(text.empty() ? emptyText() : intern(text)) {}

InternedString::InternedString(const char* text) : InternedString(std::string(text ? text : "")) {}

}  // namespace engine
