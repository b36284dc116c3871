/*
 * Turns maps into JSON text and JSON text into containers through VoFileJSON, handing a decoded
 * value on only when its top level is the container kind asked for.
 */
#include "game/persistence/VoJSONExtensions.h"

#include "game/persistence/VoFileJSON.h"

namespace frostwake {

std::optional<std::string> VoJSONExtensions::toJson(const JsonValue::Object& obj) {
  return VoFileJSON::JSONEncode(JsonValue(obj));
}

std::optional<std::string> VoJSONExtensions::toJson(const std::map<std::string, std::string>& obj) {
  return VoFileJSON::JSONEncode(obj);
}

JsonValue VoJSONExtensions::arrayListFromJson(std::string_view json) {
  JsonValue v = VoFileJSON::JSONDecode(json);
  return v.isArray() ? v : JsonValue();
}

JsonValue VoJSONExtensions::hashtableFromJson(std::string_view json) {
  JsonValue v = VoFileJSON::JSONDecode(json);
  return v.isObject() ? v : JsonValue();
}

}  // namespace frostwake
