/*
 * Sends each message through one function to standard error, the open log file and a list in
 * memory. All three share one state object, which holds the echo switch, the line limit and the
 * file handle. Nothing here takes a lock.
 */
#include "engine/scene/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fw {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  size_t capacity = 20000;  // a long headless run must not grow without end
  std::FILE* file = nullptr;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

void WriteTo(std::FILE* out, const char* prefix, std::string_view message) {
  // The length is passed along because a string_view need not end in a null character.
  std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  const char* prefix = level == LogLevel::kError ? "error: " : (level == LogLevel::kWarning ? "warning: " : "");
  if (s.echo) WriteTo(stderr, prefix, message);
  // Flushed line by line: the lines before a crash are the ones that matter.
  if (s.file) {
    WriteTo(s.file, prefix, message);
    std::fflush(s.file);
  }
  // A full list loses its older half in one go, which spares shifting the whole list on every
  // message. At 20000 lines the first 10000 go and the new one becomes number 10001. References
  // into Lines() do not survive this.
  if (s.lines.size() >= s.capacity) s.lines.erase(s.lines.begin(), s.lines.begin() + s.capacity / 2);
  s.lines.push_back({level, std::string(message)});
}

}  // namespace

void Log(std::string_view message) { Write(LogLevel::kInfo, message); }
void LogWarning(std::string_view message) { Write(LogLevel::kWarning, message); }
void LogError(std::string_view message) { Write(LogLevel::kError, message); }

const std::vector<LogLine>& LogCapture::Lines() { return State().lines; }
void LogCapture::Clear() { State().lines.clear(); }
bool LogCapture::Contains(std::string_view text) { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) {
  int n = 0;
  for (const LogLine& line : State().lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}
void LogCapture::SetEcho(bool echo) { State().echo = echo; }
// At least 2, because half of 1 rounds down to 0 and a full list would then drop nothing.
void LogCapture::SetCapacity(size_t lines) { State().capacity = lines < 2 ? 2 : lines; }

bool LogFile::Open(const std::string& inFolder) {
  namespace fs = std::filesystem;
  // The old handle is closed before its file is renamed and the state takes a new one.
  Close();
  const fs::path path = fs::path(inFolder) / kName;
  std::error_code ec;
  // A failed rename is ignored through ec, and opening with "w" then empties the old log in place.
  if (fs::exists(path, ec)) fs::rename(path, fs::path(inFolder) / kPreviousName, ec);
  State().file = std::fopen(path.string().c_str(), "w");
  if (!State().file) LogWarning("Log: cannot write " + path.string() + "; logging to standard error only");
  return State().file != nullptr;
}

void LogFile::Close() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

bool LogFile::isOpen() { return State().file != nullptr; }

// Goes to the file alone, without prefix, echo or capture.
void LogFile::Append(std::string_view inLine) {
  if (!State().file) return;
  WriteTo(State().file, "", inLine);
  std::fflush(State().file);
}

}  // namespace fw
