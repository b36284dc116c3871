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
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/AtomicFile.h"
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

enum class ReadOutcome { kRead, kMissing, kRefused };

// Reads the store file: only a regular file (a FIFO or device would block or never end), only up to
// the size limit. outWhy says why a file that exists was refused.
ReadOutcome ReadStoreFile(const std::string& inPath, std::string& outText, std::string& outWhy) {
  // Non-blocking so that opening a FIFO returns at once; the check below refuses it.
  int fd = ::open(inPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::kMissing;
    outWhy = std::strerror(errno);
    return ReadOutcome::kRefused;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    outWhy = "it is not a regular file";
    return ReadOutcome::kRefused;
  }
  outText.clear();
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      outWhy = std::strerror(errno);
      ::close(fd);
      return ReadOutcome::kRefused;
    }
    if (n == 0) break;
    outText.append(buffer, static_cast<size_t>(n));
    if (outText.size() > kMaxStoreBytes) {
      ::close(fd);
      outWhy = "it is larger than " + std::to_string(kMaxStoreBytes) + " bytes";
      return ReadOutcome::kRefused;
    }
  }
  ::close(fd);
  return ReadOutcome::kRead;
}

// The number after "prefs.corrupt." in a set-aside file's name, or 0 for any other name.
int CorruptCopyNumber(const std::string& inName, const std::string& inPrefix) {
  if (inName.size() <= inPrefix.size() || inName.compare(0, inPrefix.size(), inPrefix) != 0) return 0;
  const std::string digits = inName.substr(inPrefix.size());
  if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(digits);
}

// Renames the unreadable store to the next free prefs.corrupt.N, then drops the oldest copies past
// the limit. Returns the new name, or empty when the rename failed.
std::string SetAsideCorrupt(const std::string& inFolder, const std::string& inPath) {
  namespace fs = std::filesystem;
  const std::string prefix = fs::path(inPath).filename().string() + ".corrupt.";
  std::vector<int> numbers;
  std::error_code ec;
  for (fs::directory_iterator it(inFolder, ec), end; !ec && it != end; it.increment(ec))
    if (int n = CorruptCopyNumber(it->path().filename().string(), prefix); n > 0) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  const int next = numbers.empty() ? 1 : numbers.back() + 1;
  const std::string aside = inPath + ".corrupt." + std::to_string(next);
  fs::rename(inPath, aside, ec);
  if (ec) return {};
  numbers.push_back(next);
  for (size_t i = 0; i + kCorruptCopiesKept < numbers.size(); ++i)
    fs::remove(inPath + ".corrupt." + std::to_string(numbers[i]), ec);
  return aside;
}

// A save that never finished leaves prefs.tmp; a folder of that name would block every save.
void ClearStaleTemporary(const std::string& inTmp) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(inTmp, ec);
  if (ec || !fs::exists(status)) return;
  if (fs::is_directory(status)) {
    fs::remove_all(inTmp, ec);
    LogWarning("Prefs: removed the folder " + inTmp + " that stood where saves write their temporary file");
  } else {
    fs::remove(inTmp, ec);
  }
  if (ec) LogError("Prefs: cannot remove " + inTmp + ": " + ec.message() + "; saves will fail until it is removed");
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
void WriteTornTemporary(const std::string& tmp, const std::string& data, size_t bytes) {
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(std::min(bytes, data.size())));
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
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return false;  // every line ends with a line feed
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.size() < 3 || line[1] != '\t') return false;
    size_t tab = line.find('\t', 2);
    if (tab == std::string_view::npos) return false;
    std::string key, raw;
    if (!Unescape(line.substr(2, tab - 2), key)) return false;
    std::string_view valueText = line.substr(tab + 1);
    switch (line[0]) {
      case 'i': {
        std::string v(valueText);
        char* endp = nullptr;
        errno = 0;
        long n = std::strtol(v.c_str(), &endp, 10);
        if (v.empty() || *endp != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
        parsed[key] = static_cast<int>(n);
        break;
      }
      case 'f': {
        std::string v(valueText);
        char* endp = nullptr;
        float f = std::strtof(v.c_str(), &endp);
        if (v.empty() || *endp != '\0') return false;
        parsed[key] = f;
        break;
      }
      case 's':
        if (!Unescape(valueText, raw)) return false;
        parsed[key] = raw;
        break;
      default:
        return false;
    }
  }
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
  ClearStaleTemporary(s.path + ".tmp");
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
    WriteTornTemporary(s.path + ".tmp", text, *crash);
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
