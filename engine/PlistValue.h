// PlistValue: one value of a property list. Sheets and the game's text file
// are read into this tree; lookups of absent keys or wrong types give a shared
// empty value instead of failing, so readers can probe freely.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Type { None, Dict, Array, String, Integer, Real, Bool, Date };
  using Dict = std::map<std::string, PlistValue>;
  using Array = std::vector<PlistValue>;

  PlistValue() = default;
  static PlistValue makeDict() { return PlistValue(Type::Dict); }
  static PlistValue makeArray() { return PlistValue(Type::Array); }
  static PlistValue makeString(std::string s);
  static PlistValue makeInteger(std::int64_t v);
  static PlistValue makeReal(double v);
  static PlistValue makeBool(bool v);
  // Dates are kept as their ISO 8601 text ("2013-05-01T08:00:00Z").
  static PlistValue makeDate(std::string iso);

  Type type() const { return type_; }
  bool isNone() const { return type_ == Type::None; }
  bool isDict() const { return type_ == Type::Dict; }
  bool isArray() const { return type_ == Type::Array; }
  bool isString() const { return type_ == Type::String; }
  bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

  // Conversions are lenient where sheets from different tools disagree: a
  // number written as <string>, or an integer where a real is expected.
  // Strings and dates give their text; numbers and booleans their usual text.
  std::string asString() const;
  double asDouble(double fallback = 0) const;
  float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
  std::int64_t asInteger(std::int64_t fallback = 0) const;
  int asInt(int fallback = 0) const { return static_cast<int>(asInteger(fallback)); }
  // true for <true/>, a non-zero number, or the text "true"/"yes"/"1".
  bool asBool(bool fallback = false) const;

  // A dictionary's entries, or an empty one for other types.
  const Dict& dict() const;
  const Array& array() const;
  Dict& mutableDict();    // turns this value into a dictionary if it is not one
  Array& mutableArray();  // likewise for arrays

  // Member lookup: null when this is not a dictionary or has no such key.
  const PlistValue* find(const std::string& key) const;
  bool has(const std::string& key) const { return find(key) != nullptr; }
  // The member, or the shared empty value.
  const PlistValue& operator[](const std::string& key) const;
  // Element lookup; the shared empty value when out of range.
  const PlistValue& at(std::size_t index) const;
  // Entries of a dictionary or elements of an array; 0 otherwise.
  std::size_t size() const;

  bool operator==(const PlistValue& o) const;
  bool operator!=(const PlistValue& o) const { return !(*this == o); }

  static const PlistValue& none();

 private:
  explicit PlistValue(Type t) : type_(t) {}

  Type type_ = Type::None;
  std::string text_;  // String, Date
  std::int64_t integer_ = 0;
  double real_ = 0;
  bool boolean_ = false;
  Dict dict_;
  Array array_;
};

}  // namespace engine
