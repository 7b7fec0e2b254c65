#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

// Positions by name, the first position of each name kept. Readers of outside input look names
// up here rather than scanning what they have read so far, so n names cost n hash look-ups
// however they repeat. Each look-up and each name it compares count as a work step
// (WorkCount.h).
class NameIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // Adds `name` at `position` unless the name is there; true when it was new.
  bool add(const std::string& name, size_t position);
  // The first position added under `name`, or npos.
  size_t find(const std::string& name) const;

 private:
  std::unordered_map<std::string, size_t> _positions;
};

}  // namespace engine
