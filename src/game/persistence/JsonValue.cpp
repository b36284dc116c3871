/*
 * Holds the larger members of the JSON value: the UTF-8 constructor and the readers that return
 * references. A reader of the wrong kind, a missing key or an index past the end gives a shared
 * static empty value instead of throwing, so lookups can be chained.
 */
#include "game/persistence/JsonValue.h"

namespace frostwake {
namespace {

const JsonValue& Null() {
  // Static because operator[] returns it by reference; a local would be gone by the time the
  // caller reads it.
  static const JsonValue null;
  return null;
}

}  // namespace

JsonValue::JsonValue(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    // The lead byte carries the top bits and each following byte six more: U+00E9 gives C3 A9, and
    // U+20AC in the next branch gives E2 82 AC.
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  mValue = std::move(s);
}

const std::string& JsonValue::asString() const {
  static const std::string empty;
  return isString() ? std::get<std::string>(mValue) : empty;
}

const JsonValue::Array& JsonValue::asArray() const {
  static const Array empty;
  return isArray() ? std::get<Array>(mValue) : empty;
}

const JsonValue::Object& JsonValue::asObject() const {
  static const Object empty;
  return isObject() ? std::get<Object>(mValue) : empty;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  if (!isObject()) return Null();
  const Object& o = std::get<Object>(mValue);
  auto it = o.find(key);
  return it == o.end() ? Null() : it->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
  if (!isArray()) return Null();
  const Array& a = std::get<Array>(mValue);
  return index < a.size() ? a[index] : Null();
}

size_t JsonValue::size() const {
  if (isArray()) return std::get<Array>(mValue).size();
  if (isObject()) return std::get<Object>(mValue).size();
  return 0;
}

}  // namespace frostwake
