#pragma once
// One line per message, to standard error and to a capture that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class LogLevel { kInfo, kWarning, kError };

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // True when any captured line contains the text.
  static bool Contains(std::string_view text);
  static int Count(std::string_view text);
  // Whether lines are also written to standard error (on by default).
  static void SetEcho(bool echo);
  static void SetCapacity(size_t lines);
};

}  // namespace fw
