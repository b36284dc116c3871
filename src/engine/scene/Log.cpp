#include "engine/scene/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/platform/SafeFile.h"
#include "engine/scene/EngineContext.h"

namespace fw {

struct LogCaptureState {
  std::vector<LogLine> lines;
  size_t capacity = 20000;  // a long headless run must not grow without end
};

namespace {

// Where the lines go is the process's: the same terminal and log file whatever engine runs.
struct LogSink {
  bool echo = true;
  std::FILE* file = nullptr;
  // A platform library's callbacks write their line from a thread of their own.
  std::mutex lock;
};

LogSink& State() {
  static LogSink sink;
  return sink;
}

LogCaptureState& Capture() { return EngineContext::Of(&EngineContext::logCapture); }

void WriteTo(std::FILE* out, const char* prefix, std::string_view message) {
  // The length is passed along because a string_view need not end in a null character.
  std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Write(LogLevel level, std::string_view message) {
  LogSink& s = State();
  std::lock_guard<std::mutex> lock(s.lock);
  LogCaptureState& capture = Capture();
  const char* prefix = level == LogLevel::kError ? "error: " : (level == LogLevel::kWarning ? "warning: " : "");
  if (s.echo) WriteTo(stderr, prefix, message);
  // Flushed line by line: the lines before a crash are the ones that matter.
  if (s.file) {
    WriteTo(s.file, prefix, message);
    std::fflush(s.file);
  }
  if (capture.lines.size() >= capture.capacity)
    capture.lines.erase(capture.lines.begin(), capture.lines.begin() + capture.capacity / 2);
  capture.lines.push_back({level, std::string(message)});
}

}  // namespace

void Log(std::string_view message) { Write(LogLevel::kInfo, message); }
void LogWarning(std::string_view message) { Write(LogLevel::kWarning, message); }
void LogError(std::string_view message) { Write(LogLevel::kError, message); }

const std::vector<LogLine>& LogCapture::Lines() { return Capture().lines; }
void LogCapture::Clear() { Capture().lines.clear(); }
bool LogCapture::Contains(std::string_view text) { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) {
  int n = 0;
  for (const LogLine& line : Capture().lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}
void LogCapture::SetEcho(bool echo) { State().echo = echo; }
void LogCapture::SetCapacity(size_t lines) { Capture().capacity = lines < 2 ? 2 : lines; }

bool LogFile::Open(const std::string& inFolder) {
  namespace fs = std::filesystem;
  Close();
  const std::string path = (fs::path(inFolder) / kName).string();
  const std::string previous = (fs::path(inFolder) / kPreviousName).string();
  std::error_code ec;
  // The rename moves a link planted at the name, never what it points to.
  std::string keepFailure;
  if (fs::exists(fs::symlink_status(path, ec)) && std::rename(path.c_str(), previous.c_str()) != 0)
    keepFailure = std::strerror(errno);
  std::string error;
  int fd = -1;
  if (keepFailure.empty()) {
    fd = CreateNewFile(path, &error);
  } else {
    // The previous run's log is still at the name: this run's goes on after it rather than over it.
    fd = OpenRegularForAppending(path, &error);
  }
  if (fd >= 0) State().file = ::fdopen(fd, keepFailure.empty() ? "w" : "a");
  if (fd >= 0 && !State().file) ::close(fd);
  if (!keepFailure.empty())
    LogWarning("Log: cannot keep the previous log as " + previous + " (" + keepFailure + "); " +
               (State().file ? "this run's log follows it in " + path : "it stays in " + path));
  if (!State().file) LogWarning("Log: " + error + "; logging to standard error only");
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
