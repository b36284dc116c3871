#include "engine/scene/Log.h"

#include <cstdio>

namespace fw {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  size_t capacity = 20000;  // a long headless run must not grow without end
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (s.echo) {
    const char* prefix = level == LogLevel::kError ? "error: " : (level == LogLevel::kWarning ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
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
void LogCapture::SetCapacity(size_t lines) { State().capacity = lines < 2 ? 2 : lines; }

}  // namespace fw
