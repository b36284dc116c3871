/*
 * Stores each setting with an MD5 check and the index of the salt used, and recomputes that check
 * on reading. The setters write the value and then pass its text to SaveEncryption; the getters
 * rebuild the text from what the store holds and return the value only if CheckEncryption agrees.
 * Both sides must therefore form the text identically, and the shared salts must not change
 * between a write and its read.
 */
#include "game/persistence/VoMathEncryption.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/platform/Md5.h"
#include "engine/platform/Prefs.h"
#include "game/util/NumberText.h"

namespace frostwake {
using namespace fw;
namespace {

constexpr std::string_view kCheckSuffix = "_encryption_check";
constexpr std::string_view kUsedKeySuffix = "_used_key";

ScrambleConfig& Config() {
  static ScrambleConfig config;
  return config;
}

std::string Join(std::string_view a, std::string_view b) {
  std::string out(a);
  out += b;
  return out;
}

// Which of the five salts checks a value. It is stored in the clear beside the check, so it need not be
// secret, only spread over the five; it is worked out from the entry rather than drawn from the game's
// random source, so that saving progress, however often, never moves the draws that decide a race.
int SaltIndex(std::string_view key, std::string_view value) {
  uint32_t hash = 2166136261u;  // FNV-1a over key, a separator and value
  auto mix = [&hash](std::string_view text) {
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  };
  mix(key);
  // The separator keeps key "ab" with value "c" apart from key "a" with value "bc".
  mix("\t");
  mix(value);
  // The remainder is taken unsigned, so the index is 0 to 4; a signed hash could give a negative
  // one.
  return static_cast<int>(hash % static_cast<uint32_t>(VoMathEncryption::kKeyCount));
}

}  // namespace

const ScrambleConfig& VoMathEncryption::config() { return Config(); }
void VoMathEncryption::SetConfig(ScrambleConfig config) { Config() = std::move(config); }

std::string VoMathEncryption::Md5(std::string_view strToEncrypt) { return Md5Hex(strToEncrypt); }

std::string VoMathEncryption::FloatCheckText(float value) {
  // With scale 1000, 1.2345 becomes 1234 and -0.0005 becomes -1, as floor rounds down below zero
  // too.
  const float scaled = value * static_cast<float>(Config().floatScale);
  return FloatText(std::floor(scaled));
}

std::string VoMathEncryption::CheckValue(std::string_view key, std::string_view type, int index,
                                         std::string_view value) {
  if (index < 0 || index >= kKeyCount) return {};
  const ScrambleConfig& c = Config();
  std::string text;
  text.reserve(key.size() + type.size() + value.size() + c.privateKey.size() + 16);
  // For key "coins", type "int" and value 5 the text is coins_int_, the private key, an
  // underscore, the salt, then _5. Since key and type are part of it, a check made for another
  // entry or another type does not match.
  text.append(key).append("_").append(type).append("_").append(c.privateKey).append("_");
  text.append(c.keys[static_cast<size_t>(index)]).append("_").append(value);
  return Md5(text);
}

void VoMathEncryption::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
  const int index = SaltIndex(key, value);
  Prefs::SetString(Join(key, kCheckSuffix), CheckValue(key, type, index, value));
  Prefs::SetInt(Join(key, kUsedKeySuffix), index);
}

bool VoMathEncryption::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
  const std::string checkKey = Join(key, kCheckSuffix);
  if (!Prefs::HasKey(checkKey)) return false;
  const int index = Prefs::GetInt(Join(key, kUsedKeySuffix), 0);
  // The index comes from the store and may hold any number, so it is tested before it selects a
  // salt.
  if (index < 0 || index >= kKeyCount) return false;
  const std::string stored = Prefs::GetString(checkKey);
  return !stored.empty() && stored == CheckValue(key, type, index, value);
}

void VoMathEncryption::SetInt(std::string_view key, int value) {
  Prefs::SetInt(key, value);
  SaveEncryption(key, "int", std::to_string(value));
}

void VoMathEncryption::SetFloat(std::string_view key, float value) {
  Prefs::SetFloat(key, value);
  SaveEncryption(key, "float", FloatCheckText(value));
}

void VoMathEncryption::SetString(std::string_view key, std::string_view value) {
  Prefs::SetString(key, value);
  SaveEncryption(key, "string", value);
}

int VoMathEncryption::GetInt(std::string_view key, int defaultValue) {
  // A missing value reads as 0 here; with no check stored beside it, the caller's default is
  // returned.
  const int v = Prefs::GetInt(key, 0);
  return CheckEncryption(key, "int", std::to_string(v)) ? v : defaultValue;
}

float VoMathEncryption::GetFloat(std::string_view key, float defaultValue) {
  const float v = Prefs::GetFloat(key, 0.0f);
  return CheckEncryption(key, "float", FloatCheckText(v)) ? v : defaultValue;
}

std::string VoMathEncryption::GetString(std::string_view key, std::string_view defaultValue) {
  std::string s = Prefs::GetString(key, "");
  if (CheckEncryption(key, "string", s)) return s;
  return std::string(defaultValue);
}

// Looks at the value alone: this can be true while a getter still returns the default because the
// check fails.
bool VoMathEncryption::HasKey(std::string_view key) { return Prefs::HasKey(key); }

void VoMathEncryption::DeleteKey(std::string_view key) {
  Prefs::DeleteKey(key);
  Prefs::DeleteKey(Join(key, kCheckSuffix));
  Prefs::DeleteKey(Join(key, kUsedKeySuffix));
}

}  // namespace frostwake
