#include "engine/scene/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>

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
};

LogSink& State() {
  static LogSink sink;
  return sink;
}

LogCaptureState& Capture() { return EngineContext::Of(&EngineContext::logCapture); }

void WriteTo(std::FILE* out, const char* prefix, std::string_view message) {
  std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Write(LogLevel level, std::string_view message) {
  LogSink& s = State();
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
  const fs::path path = fs::path(inFolder) / kName;
  std::error_code ec;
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

void LogFile::Append(std::string_view inLine) {
  if (!State().file) return;
  WriteTo(State().file, "", inLine);
  std::fflush(State().file);
}

}  // namespace fw
