/*
 * The tag in type_ decides which payload field counts, and the make functions set both together.
 * Readers switch on the tag and answer a mismatch with the caller's fallback, an empty text or a
 * shared empty value, so probing a tree changes nothing in it. mutableDict and mutableArray can
 * switch the type of an existing value.
 */
#include "engine/PlistValue.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Succeeds only when one number fills the whole text apart from surrounding blanks: " 12 " gives
// 12, while "12px" and "" are refused and leave out untouched. A number too large for a double
// still passes, as infinity, so a caller that needs a finite value must check.
bool parseWholeDouble(const std::string& s, double& out) {
  const char* begin = s.c_str();
  while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
  if (!*begin) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  if (*end) return false;
  out = v;
  return true;
}

}  // namespace

PlistValue PlistValue::makeString(std::string s) {
  PlistValue v(Type::String);
  v.text_ = std::move(s);
  return v;
}

PlistValue PlistValue::makeInteger(std::int64_t i) {
  PlistValue v(Type::Integer);
  v.integer_ = i;
  return v;
}

PlistValue PlistValue::makeReal(double d) {
  PlistValue v(Type::Real);
  v.real_ = d;
  return v;
}

PlistValue PlistValue::makeBool(bool b) {
  PlistValue v(Type::Bool);
  v.boolean_ = b;
  return v;
}

PlistValue PlistValue::makeDate(std::string iso) {
  PlistValue v(Type::Date);
  v.text_ = std::move(iso);
  return v;
}

const PlistValue& PlistValue::none() {
  static const PlistValue empty;
  return empty;
}

std::string PlistValue::asString() const {
  switch (type_) {
    case Type::String:
    case Type::Date:
      return text_;
    case Type::Integer:
      return std::to_string(integer_);
    case Type::Real: {
      char buf[64];
      // Seventeen significant digits let any finite double be read back exactly, at the price of
      // 0.1 coming out as 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", real_);
      return buf;
    }
    case Type::Bool:
      return boolean_ ? "true" : "false";
    default:
      return std::string();
  }
}

double PlistValue::asDouble(double fallback) const {
  switch (type_) {
    case Type::Integer:
      return static_cast<double>(integer_);
    case Type::Real:
      return real_;
    case Type::Bool:
      return boolean_ ? 1 : 0;
    case Type::String: {
      double v;
      return parseWholeDouble(text_, v) ? v : fallback;
    }
    default:
      return fallback;
  }
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
  switch (type_) {
    case Type::Integer:
      return integer_;
    case Type::Real:
      // Truncation toward zero; values beyond the range keep the fallback
      // rather than invoking an undefined conversion.
      if (real_ != real_ || real_ >= 9.2e18 || real_ <= -9.2e18) return fallback;
      return static_cast<std::int64_t>(real_);
    case Type::Bool:
      return boolean_ ? 1 : 0;
    case Type::String: {
      double v;
      // The text goes through double, so "3.9" gives 3 and "1e3" gives 1000. v != v is true only
      // for NaN, and the limits lie just inside the 64-bit range because casting a value outside
      // it is undefined.
      if (!parseWholeDouble(text_, v) || v != v || v >= 9.2e18 || v <= -9.2e18) return fallback;
      return static_cast<std::int64_t>(v);
    }
    default:
      return fallback;
  }
}

bool PlistValue::asBool(bool fallback) const {
  switch (type_) {
    case Type::Bool:
      return boolean_;
    case Type::Integer:
      return integer_ != 0;
    case Type::Real:
      return real_ != 0;
    case Type::String:
      // Matching is exact: "True" gets the fallback, and so does "2", though an Integer 2 is true.
      if (text_ == "true" || text_ == "YES" || text_ == "yes" || text_ == "1") return true;
      if (text_ == "false" || text_ == "NO" || text_ == "no" || text_ == "0") return false;
      return fallback;
    default:
      return fallback;
  }
}

const PlistValue::Dict& PlistValue::dict() const {
  static const Dict empty;
  return type_ == Type::Dict ? dict_ : empty;
}

const PlistValue::Array& PlistValue::array() const {
  static const Array empty;
  return type_ == Type::Array ? array_ : empty;
}

PlistValue::Dict& PlistValue::mutableDict() {
  // Replaces the whole value, so earlier text or array elements are lost; an existing dictionary
  // keeps its entries.
  if (type_ != Type::Dict) *this = makeDict();
  return dict_;
}

PlistValue::Array& PlistValue::mutableArray() {
  if (type_ != Type::Array) *this = makeArray();
  return array_;
}

const PlistValue* PlistValue::find(const std::string& key) const {
  if (type_ != Type::Dict) return nullptr;
  auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : &it->second;
}

// Does not insert, unlike std::map's own operator[]. A missing key yields none(), which is no
// dictionary, so a chain such as v["a"]["b"] ends there too.
const PlistValue& PlistValue::operator[](const std::string& key) const {
  const PlistValue* v = find(key);
  return v ? *v : none();
}

const PlistValue& PlistValue::at(std::size_t index) const {
  return type_ == Type::Array && index < array_.size() ? array_[index] : none();
}

std::size_t PlistValue::size() const {
  if (type_ == Type::Dict) return dict_.size();
  if (type_ == Type::Array) return array_.size();
  return 0;
}

bool PlistValue::operator==(const PlistValue& o) const {
  // Types are not converted: Integer 1 differs from Real 1.0. Containers compare their contents
  // with this same operator, all the way down.
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::None:
      return true;
    case Type::Dict:
      return dict_ == o.dict_;
    case Type::Array:
      return array_ == o.array_;
    case Type::String:
    case Type::Date:
      return text_ == o.text_;
    case Type::Integer:
      return integer_ == o.integer_;
    case Type::Real:
      return real_ == o.real_;
    case Type::Bool:
      return boolean_ == o.boolean_;
  }
  return false;
}

}  // namespace engine
