#include "engine/platform/Prefs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "engine/platform/AtomicFile.h"
#include "engine/scene/Log.h"

namespace fw {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::map<std::string, Value, std::less<>> entries;
  std::string folder;
  std::string path;
  bool dirty = false;
  std::optional<size_t> crashAfter;
};

Store& S() {
  static Store s;
  return s;
}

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
  Store& s = S();
  s.entries.clear();
  s.dirty = false;
  s.folder = folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  s.path = (std::filesystem::path(folder) / "prefs").string();
  std::filesystem::remove(s.path + ".tmp", ec);  // a save that never finished
  std::ifstream in(s.path, std::ios::binary);
  if (!in) return true;  // first run
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (Deserialize(buffer.str())) return true;
  std::string aside = s.path + ".corrupt";
  std::filesystem::rename(s.path, aside, ec);
  s.entries.clear();
  LogWarning("Prefs: " + s.path + " could not be read; kept aside as " + aside + ", starting from defaults");
  return false;
}

void Prefs::Reset() {
  Store& s = S();
  s.entries.clear();
  s.folder.clear();
  s.path.clear();
  s.dirty = false;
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
  Store& s = S();
  if (s.path.empty()) return true;  // in memory only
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
    LogError("Prefs: saving " + s.path + " failed: " + error);
    return false;
  }
  s.dirty = false;
  return true;
}

}  // namespace fw
