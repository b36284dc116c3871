#pragma once
// Values in the settings store with a salted check value beside them, so a value edited by hand is
// noticed and read as the caller's default. The value itself stays in plain form under its key;
// this detects tampering, it does not hide anything. Nothing here flushes the store: callers do.
//
// For key K the store holds K (the value), K + "_encryption_check" (MD5 of the salted text) and
// K + "_used_key" (which of the five salts was used).
#include <string>
#include <string_view>

#include "game/persistence/ScrambleConfig.h"

namespace frostwake {

class VoMathEncryption {
 public:
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static bool HasKey(std::string_view key);
  // Deletes the value and both companions.
  static void DeleteKey(std::string_view key);

  static std::string Md5(std::string_view strToEncrypt);

  // Stores a fresh check for the value text under a salt drawn at random.
  static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
  // Whether the stored check matches the value text.
  static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);

  // The check value for one salt: MD5 of key_type_privateKey_salt_value. Empty for a bad index.
  static std::string CheckValue(std::string_view key, std::string_view type, int index, std::string_view value);
  // The text a float is checked by: floor(value * scale) in single precision, in the general
  // seven-digit format (1500, -1, 1.234568E+07).
  static std::string FloatCheckText(float value);

  static const ScrambleConfig& config();
  // Installs other salts; must happen before the first read or write.
  static void SetConfig(ScrambleConfig config);

  static constexpr int kKeyCount = 5;
};

}  // namespace frostwake
