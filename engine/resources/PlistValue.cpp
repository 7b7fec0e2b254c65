/*
 * Builds and queries tagged values. Each factory sets the type and the one field that goes with it
 * and leaves the others at their defaults, so check the type before reading a field.
 */
#include "engine/resources/PlistValue.h"

#include "engine/base/WorkCount.h"

namespace engine {

PlistValue PlistValue::makeString(std::string text, Type type) {
  PlistValue v;
  v._type = type;
  v._text = std::move(text);
  return v;
}

PlistValue PlistValue::makeInteger(int64_t value) {
  PlistValue v;
  v._type = Type::Integer;
  v._integer = value;
  return v;
}

PlistValue PlistValue::makeReal(double value) {
  PlistValue v;
  v._type = Type::Real;
  v._real = value;
  return v;
}

PlistValue PlistValue::makeBoolean(bool value) {
  PlistValue v;
  v._type = Type::Boolean;
  v._boolean = value;
  return v;
}

PlistValue PlistValue::makeArray() {
  PlistValue v;
  v._type = Type::Array;
  return v;
}

PlistValue PlistValue::makeDictionary() {
  PlistValue v;
  v._type = Type::Dictionary;
  return v;
}

// Takes the entries as they are, without looking for repeated keys; find would return the first of
// them.
PlistValue PlistValue::makeDictionary(std::vector<std::pair<std::string, PlistValue>> entries) {
  PlistValue v = makeDictionary();
  v._entries = std::move(entries);
  return v;
}

bool PlistValue::getNumber(double& out) const {
  if (_type == Type::Integer) {
    // A double holds integers exactly only up to 2^53: 9007199254740993 comes out as
    // 9007199254740992.
    out = static_cast<double>(_integer);
    return true;
  }
  if (_type == Type::Real) {
    out = _real;
    return true;
  }
  return false;
}

// Scans in entry order, adding one work step per entry compared. The pointer refers into this
// value's own storage.
const PlistValue* PlistValue::find(const std::string& key) const {
  for (const auto& entry : _entries) {
    addWorkSteps(1);
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

}  // namespace engine
