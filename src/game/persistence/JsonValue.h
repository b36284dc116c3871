#pragma once
// A decoded JSON value: null (no value), boolean, number (double), string, array or object.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace frostwake {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  // Keys in sorted order: the enumeration order of a table is not part of the format, so a stable
  // one keeps written files the same from run to run.
  using Object = std::map<std::string, JsonValue, std::less<>>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}                                // NOLINT: implicit, a literal null
  JsonValue(bool b) : mValue(b) {}                            // NOLINT
  JsonValue(double d) : mValue(d) {}                          // NOLINT
  JsonValue(float f) : mValue(static_cast<double>(f)) {}      // NOLINT
  JsonValue(int i) : mValue(static_cast<double>(i)) {}        // NOLINT
  JsonValue(long i) : mValue(static_cast<double>(i)) {}       // NOLINT
  JsonValue(long long i) : mValue(static_cast<double>(i)) {}  // NOLINT
  JsonValue(unsigned i) : mValue(static_cast<double>(i)) {}   // NOLINT
  // A single character is a one-character string, as the format has no character type.
  JsonValue(char c) : mValue(std::string(1, c)) {}               // NOLINT
  JsonValue(char32_t codePoint);                                 // NOLINT: the UTF-8 text of one code point
  JsonValue(const char* s) : mValue(std::string(s ? s : "")) {}  // NOLINT
  JsonValue(std::string s) : mValue(std::move(s)) {}             // NOLINT
  JsonValue(std::string_view s) : mValue(std::string(s)) {}      // NOLINT
  JsonValue(Array a) : mValue(std::move(a)) {}                   // NOLINT
  JsonValue(Object o) : mValue(std::move(o)) {}                  // NOLINT

  bool isNull() const { return std::holds_alternative<std::monostate>(mValue); }
  bool isBool() const { return std::holds_alternative<bool>(mValue); }
  bool isNumber() const { return std::holds_alternative<double>(mValue); }
  bool isString() const { return std::holds_alternative<std::string>(mValue); }
  bool isArray() const { return std::holds_alternative<Array>(mValue); }
  bool isObject() const { return std::holds_alternative<Object>(mValue); }
  explicit operator bool() const { return !isNull(); }

  // Readers give the fallback when the value is of another kind.
  bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(mValue) : fallback; }
  double asNumber(double fallback = 0.0) const { return isNumber() ? std::get<double>(mValue) : fallback; }
  float asFloat(float fallback = 0.0f) const {
    return isNumber() ? static_cast<float>(std::get<double>(mValue)) : fallback;
  }
  const std::string& asString() const;
  const Array& asArray() const;
  const Object& asObject() const;
  Array& array() { return std::get<Array>(mValue); }
  Object& object() { return std::get<Object>(mValue); }

  // A member of an object, or null (for a missing key, or when this is no object).
  const JsonValue& operator[](std::string_view key) const;
  // An element of an array, or null.
  const JsonValue& operator[](size_t index) const;
  size_t size() const;

  bool operator==(const JsonValue& other) const = default;

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> mValue;
};

}  // namespace frostwake
