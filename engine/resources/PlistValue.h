#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of an XML property list. Dictionaries keep their keys in file order (the reader
// gives a key that appears twice its last value, in its first place).
class PlistValue {
 public:
  enum class Type { String, Integer, Real, Boolean, Data, Date, Array, Dictionary };

  static PlistValue makeString(std::string text, Type type = Type::String);
  static PlistValue makeInteger(int64_t value);
  static PlistValue makeReal(double value);
  static PlistValue makeBoolean(bool value);
  static PlistValue makeArray();
  static PlistValue makeDictionary();
  // A dictionary of these entries, whose keys differ.
  static PlistValue makeDictionary(std::vector<std::pair<std::string, PlistValue>> entries);

  Type type() const { return _type; }
  bool isNumber() const { return _type == Type::Integer || _type == Type::Real; }

  // Numbers read as either kind; false when the value is not a number.
  bool getNumber(double& out) const;
  // String, Data and Date text.
  const std::string& text() const { return _text; }
  bool boolean() const { return _boolean; }

  const std::vector<PlistValue>& items() const { return _items; }
  void append(PlistValue value) { _items.push_back(std::move(value)); }

  const std::vector<std::pair<std::string, PlistValue>>& entries() const { return _entries; }
  // Null when absent or when this is not a dictionary.
  const PlistValue* find(const std::string& key) const;

 private:
  Type _type = Type::String;
  std::string _text;
  int64_t _integer = 0;
  double _real = 0;
  bool _boolean = false;
  std::vector<PlistValue> _items;
  std::vector<std::pair<std::string, PlistValue>> _entries;
};

}  // namespace engine
