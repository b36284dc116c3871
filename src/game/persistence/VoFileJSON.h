#pragma once
// JSON text to a tree of values and back. The joint animation keys and the spray's baked frames
// are stored with it, so its output format binds those files.
//
// Reading is lenient the way those files have always been read: missing, repeated and trailing
// commas are accepted, a \u escape is kept as the text "&#x" + four characters + ";", and a fault
// inside an object or array gives no value while the decode still counts as successful.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/JsonValue.h"

namespace frostwake {

class VoFileJSON {
 public:
  // The decoded value, or null. A null pointer is a missing text: null, error state unchanged.
  static JsonValue JSONDecode(const char* json);
  static JsonValue JSONDecode(std::string_view json);
  // The text of the value, or nothing when some part cannot be written (a number that is not
  // finite, a string that is not UTF-8).
  static std::optional<std::string> JSONEncode(const JsonValue& json);
  static std::optional<std::string> JSONEncode(const std::map<std::string, std::string>& json);

  static bool LastDecodeSuccessful() { return sLastErrorIndex == -1; }
  static int GetLastErrorIndex() { return sLastErrorIndex; }
  // The last decoded text from 5 characters before the error to 15 after it; empty on success.
  static std::string GetLastErrorSnippet();

  // The number text: general format, up to 15 significant digits (0.5, 0.333333333333333, 1E+20).
  static std::string FormatNumber(double value);

 private:
  static inline std::string sLastDecode;
  static inline int sLastErrorIndex = -1;
};

}  // namespace frostwake
