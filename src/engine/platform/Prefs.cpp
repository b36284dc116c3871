#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/SafeFile.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"

namespace fw {
namespace {

using Value = std::variant<int, float, std::string>;

}  // namespace

struct PrefsState {
  std::map<std::string, Value, std::less<>> entries;
  std::string folder;
  std::string path;
  bool dirty = false;
  // An existing file that could not be read is never overwritten: the run goes on in memory.
  bool savingBlocked = false;
  // A failing save says so once a run, not at every stat change.
  bool saveFailureReported = false;
  std::optional<size_t> crashAfter;
};

namespace {

// A store is a few kilobytes; anything far larger is not ours and is not read into memory.
constexpr size_t kMaxStoreBytes = 1024 * 1024;
// Each unreadable store is kept aside under its own number; only the newest ones stay.
constexpr int kCorruptCopiesKept = 10;
// A store mangled through and through names its first bad lines, then how many more.
constexpr int kBadLinesSaid = 10;

enum class ReadOutcome { kRead, kMissing, kRefused };

// Reads the store file: only a regular file (a FIFO or device would block or never end), never
// through a link, only up to the size limit. outWhy says why a file that exists was refused.
ReadOutcome ReadStoreFile(const std::string& inPath, std::string& outText, std::string& outWhy) {
  bool missing = false;
  if (ReadRegularFile(inPath, kMaxStoreBytes, outText, &outWhy, &missing)) return ReadOutcome::kRead;
  return missing ? ReadOutcome::kMissing : ReadOutcome::kRefused;
}

// The number after "prefs.corrupt." in a set-aside file's name, or 0 for any other name.
long long CorruptCopyNumber(const std::string& inName, const std::string& inPrefix) {
  if (inName.size() <= inPrefix.size() || inName.compare(0, inPrefix.size(), inPrefix) != 0) return 0;
  const std::string digits = inName.substr(inPrefix.size());
  if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(digits);
}

// Renames without replacing: false with EEXIST when the name is taken.
bool RenameNoReplace(const std::string& inFrom, const std::string& inTo) {
  if (::renameat2(AT_FDCWD, inFrom.c_str(), AT_FDCWD, inTo.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails just the same on a taken name.
  if (::link(inFrom.c_str(), inTo.c_str()) != 0) return false;
  ::unlink(inFrom.c_str());
  return true;
}

// Renames the unreadable store to the next free prefs.corrupt.N, never over one that is there, then
// drops the oldest copies past the limit. Returns the new name, or empty when the rename failed.
std::string SetAsideCorrupt(const std::string& inFolder, const std::string& inPath) {
  namespace fs = std::filesystem;
  const std::string prefix = fs::path(inPath).filename().string() + ".corrupt.";
  std::vector<long long> numbers;
  std::error_code ec;
  for (fs::directory_iterator it(inFolder, ec), end; !ec && it != end; it.increment(ec))
    if (long long n = CorruptCopyNumber(it->path().filename().string(), prefix); n > 0) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  long long next = numbers.empty() ? 1 : numbers.back() + 1;
  std::string aside;
  // A name taken since the folder was listed (or one we could not count) is skipped, not replaced.
  for (int attempt = 0;; ++attempt, ++next) {
    aside = inPath + ".corrupt." + std::to_string(next);
    if (RenameNoReplace(inPath, aside)) break;
    if (errno != EEXIST || attempt >= 1000) return {};
  }
  numbers.push_back(next);
  for (size_t i = 0; i + kCorruptCopiesKept < numbers.size(); ++i)
    fs::remove(inPath + ".corrupt." + std::to_string(numbers[i]), ec);
  return aside;
}

PrefsState& S() { return EngineContext::Of(&EngineContext::prefs); }

std::string Escape(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= in.size()) return false;
    switch (in[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return false;
    }
  }
  return true;
}

std::string FormatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// A save cut short by a "crash": the torn temporary file the machine left behind, nothing renamed.
void WriteTornTemporary(const std::string& inPath, const std::string& data, size_t bytes) {
  std::string tmp;
  FileHandle fd(CreateTemporaryBeside(inPath, tmp, nullptr));
  if (fd.valid()) WriteAll(fd.get(), std::string_view(data).substr(0, std::min(bytes, data.size())));
}

// One line's entry, or nothing when the line is malformed. outKey is the line's key when it has one
// that reads, for the message.
std::optional<Value> ParseLine(std::string_view line, std::string& outKey) {
  outKey.clear();
  if (line.size() < 3 || line[1] != '\t') return std::nullopt;
  size_t tab = line.find('\t', 2);
  if (tab == std::string_view::npos) return std::nullopt;
  if (!Unescape(line.substr(2, tab - 2), outKey)) {
    outKey.clear();
    return std::nullopt;
  }
  std::string_view valueText = line.substr(tab + 1);
  // A number never ends with a CR: that is a line end from another system.
  if ((line[0] == 'i' || line[0] == 'f') && !valueText.empty() && valueText.back() == '\r') valueText.remove_suffix(1);
  const std::string v(valueText);
  switch (line[0]) {
    case 'i': {
      char* endp = nullptr;
      errno = 0;
      long long n = std::strtoll(v.c_str(), &endp, 10);
      if (v.empty() || *endp != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
      return Value(static_cast<int>(n));
    }
    case 'f': {
      char* endp = nullptr;
      float f = std::strtof(v.c_str(), &endp);
      if (v.empty() || *endp != '\0') return std::nullopt;
      return Value(f);
    }
    case 's': {
      std::string raw;
      if (!Unescape(valueText, raw)) return std::nullopt;
      return Value(std::move(raw));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string Prefs::Serialize() {
  std::string out;
  for (const auto& [key, value] : S().entries) {
    if (std::holds_alternative<int>(value))
      out += "i\t" + Escape(key) + "\t" + std::to_string(std::get<int>(value));
    else if (std::holds_alternative<float>(value))
      out += "f\t" + Escape(key) + "\t" + FormatFloat(std::get<float>(value));
    else
      out += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value));
    out += '\n';
  }
  return out;
}

bool Prefs::Deserialize(std::string_view text) {
  std::map<std::string, Value, std::less<>> parsed;
  // A file edited on Windows ends every line with CR LF. Only then is a string's last CR taken for
  // part of the line end: our own files end lines with LF alone, and a string may end with a CR.
  bool crlf = false;
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', end + 1)) {
    crlf = end > 0 && text[end - 1] == '\r';
    if (!crlf) break;
  }
  int lineNumber = 0;
  int badLines = 0;
  bool anyRead = false;
  for (size_t pos = 0; pos < text.size();) {
    // The last line may lack its line feed.
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::string key;
    std::optional<Value> value = ParseLine(line, key);
    if (value) {
      parsed[key] = std::move(*value);
      anyRead = true;
      continue;
    }
    if (++badLines <= kBadLinesSaid)
      LogWarning("Prefs: line " + std::to_string(lineNumber) + (key.empty() ? "" : " ('" + key + "')") +
                 " cannot be read and is dropped; the other values are kept");
  }
  if (badLines > kBadLinesSaid)
    LogWarning("Prefs: " + std::to_string(badLines - kBadLinesSaid) + " more lines cannot be read and are dropped");
  // Nothing readable at all: not a store of ours, or one wholly destroyed.
  if (badLines > 0 && !anyRead) return false;
  S().entries = std::move(parsed);
  return true;
}

bool Prefs::Open(const std::string& folder) {
  PrefsState& s = S();
  s.entries.clear();
  s.dirty = false;
  s.savingBlocked = false;
  s.saveFailureReported = false;
  s.folder = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  s.path = (std::filesystem::path(folder) / "prefs").string();
  RemoveStaleTemporaries(s.path);
  std::string text, why;
  switch (ReadStoreFile(s.path, text, why)) {
    case ReadOutcome::kMissing:
      return true;  // first run
    case ReadOutcome::kRefused:
      // The player's progress may still be in there: leave it for them to fix rather than save over it.
      s.savingBlocked = true;
      LogError("Prefs: " + s.path + " exists but cannot be read (" + why +
               "); playing on defaults without saving. Make it a readable file or move it away, then restart");
      return false;
    case ReadOutcome::kRead:
      break;
  }
  if (Deserialize(text)) return true;
  s.entries.clear();
  std::string aside = SetAsideCorrupt(folder, s.path);
  if (aside.empty()) {
    s.savingBlocked = true;
    LogError("Prefs: " + s.path + " could not be read and could not be kept aside; playing on defaults without saving");
    return false;
  }
  LogWarning("Prefs: " + s.path + " could not be read; kept aside as " + aside + ", starting from defaults");
  return false;
}

bool Prefs::savingBlocked() { return S().savingBlocked; }

void Prefs::Reset() {
  PrefsState& s = S();
  s.entries.clear();
  s.folder.clear();
  s.path.clear();
  s.dirty = false;
  s.savingBlocked = false;
  s.saveFailureReported = false;
  s.crashAfter.reset();
}

const std::string& Prefs::filePath() { return S().path; }

void Prefs::SetInt(std::string_view key, int value) {
  S().entries[std::string(key)] = value;
  S().dirty = true;
}
void Prefs::SetFloat(std::string_view key, float value) {
  S().entries[std::string(key)] = value;
  S().dirty = true;
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  S().entries[std::string(key)] = std::string(value);
  S().dirty = true;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  auto it = S().entries.find(key);
  if (it == S().entries.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  auto it = S().entries.find(key);
  if (it == S().entries.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = S().entries.find(key);
  if (it == S().entries.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
  return std::get<std::string>(it->second);
}
bool Prefs::HasKey(std::string_view key) { return S().entries.find(key) != S().entries.end(); }
void Prefs::DeleteKey(std::string_view key) {
  auto it = S().entries.find(key);
  if (it == S().entries.end()) return;
  S().entries.erase(it);
  S().dirty = true;
}
void Prefs::DeleteAll() {
  S().entries.clear();
  S().dirty = true;
}
bool Prefs::dirty() { return S().dirty; }
size_t Prefs::count() { return S().entries.size(); }

void Prefs::SimulateCrashAfterBytes(std::optional<size_t> bytes) { S().crashAfter = bytes; }

bool Prefs::Save() {
  PrefsState& s = S();
  if (s.path.empty()) return true;    // in memory only
  if (s.savingBlocked) return false;  // said once when the store was opened
  // Nothing changed since the last save: the file on disk is already the store. Saves come in bursts
  // (every stat saves on quit), so this spares a flush each.
  std::error_code ec;
  if (!s.dirty && !s.crashAfter && std::filesystem::exists(s.path, ec)) return true;
  std::string text = Serialize();
  if (std::optional<size_t> crash = std::exchange(s.crashAfter, std::nullopt)) {
    WriteTornTemporary(s.path, text, *crash);
    return false;
  }
  std::string error;
  if (!WriteFileAtomically(s.path, text, &error)) {
    if (!std::exchange(s.saveFailureReported, true))
      LogError("Prefs: saving " + s.path + " failed: " + error +
               ". Progress is kept while the game runs; free some disk space or make the folder writable and it "
               "saves again");
    return false;
  }
  s.saveFailureReported = false;
  s.dirty = false;
  return true;
}

}  // namespace fw
