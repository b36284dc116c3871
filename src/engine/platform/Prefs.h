#pragma once
// The settings store: typed int, float and string entries by key, kept in the file `prefs` in the data
// folder. One entry a line: type letter (i, f or s), tab, key, tab, value; tab, line feed and backslash
// are written as \t, \n and \\. Saving writes a temporary file, flushes it to disk and renames it over
// the old one, so a crash at any moment leaves either the old or the new file. A file that does not
// parse is kept aside as prefs.corrupt.N (the newest ten are kept) and the store starts empty. A file
// that exists but cannot be read (no permission, not a regular file, over 1 MB) is left untouched and
// the run goes on without saving.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fw {

class Prefs {
 public:
  // Reads the store from the folder (created if missing). Returns false when the file was corrupt or
  // could not be read.
  static bool Open(const std::string& folder);
  // True when the file on disk could not be read and so must not be saved over.
  static bool savingBlocked();
  // Forgets everything in memory and detaches from any folder (tests).
  static void Reset();
  static const std::string& filePath();

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // A missing key, or one that holds another type, reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Flushes to disk. Returns false when the file could not be written (logged once until a save
  // succeeds again) or saving is blocked; the old file stands.
  static bool Save();
  static bool dirty();
  static size_t count();

  // The file's text for the current entries.
  static std::string Serialize();
  // Parses file text; false on any malformed line.
  static bool Deserialize(std::string_view text);

  // Test hook: the next save stops writing after this many bytes, as if the machine died there, and
  // leaves the temporary file behind without renaming it.
  static void SimulateCrashAfterBytes(std::optional<size_t> bytes);
};

}  // namespace fw
