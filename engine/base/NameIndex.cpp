#include "engine/base/NameIndex.h"

#include "engine/base/WorkCount.h"

namespace engine {

bool NameIndex::add(const std::string& name, size_t position) {
  if (find(name) != npos) return false;
  _positions.emplace(name, position);
  return true;
}

size_t NameIndex::find(const std::string& name) const {
  // One step for the look-up, one for each name of the bucket the hash picks (the only names
  // compared).
  size_t steps = 1;
  size_t found = npos;
  if (!_positions.empty()) {
    const size_t bucket = _positions.bucket(name);
    for (auto it = _positions.begin(bucket); it != _positions.end(bucket); ++it) {
      ++steps;
      if (it->first == name) {
        found = it->second;
        break;
      }
    }
  }
  addWorkSteps(steps);
  return found;
}

}  // namespace engine
