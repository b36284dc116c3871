#pragma once
// Shortcuts over VoFileJSON for the two container kinds.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/JsonValue.h"

namespace frostwake {

class VoJSONExtensions {
 public:
  static std::optional<std::string> toJson(const JsonValue::Object& obj);
  static std::optional<std::string> toJson(const std::map<std::string, std::string>& obj);
  // The decoded value when it is an array (respectively an object), else null.
  static JsonValue arrayListFromJson(std::string_view json);
  static JsonValue hashtableFromJson(std::string_view json);
};

}  // namespace frostwake
