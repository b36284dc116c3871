#pragma once
// The settings store: typed int, float and string entries by key, kept in the file `prefs` in the data
// folder. One entry a line: type letter (i, f or s), tab, key, tab, value; tab, line feed and backslash
// are written as \t, \n and \\. Saving writes a temporary file of a unique name, flushes it to disk
// and renames it over the old one, so a crash at any moment leaves either the old or the new file.
// Reading forgives what an edit or a damaged disk leaves: a last line without its line feed, CR LF line
// ends (when every line has them), blank lines. A line that does not parse (an unknown type, a bad
// escape, a number beyond 32 bits) is dropped with a log line naming it, and every other value is kept.
// Only a file in which no line parses at all is taken for garbage: it is kept aside as
// prefs.corrupt.N (never over one that is there; the newest ten are kept) and the store starts empty.
// A file that exists but cannot be read (no permission, a link, not a regular file, over 1 MB) is left
// untouched and the run goes on without saving.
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
  // Parses file text, dropping the lines that do not parse; false, with nothing taken, when the text
  // has lines and none of them parses.
  static bool Deserialize(std::string_view text);

  // Test hook: the next save stops writing after this many bytes, as if the machine died there, and
  // leaves the temporary file behind without renaming it.
  static void SimulateCrashAfterBytes(std::optional<size_t> bytes);
};

}  // namespace fw
