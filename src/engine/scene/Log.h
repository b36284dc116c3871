#pragma once
// One line per message, to standard error, to the run's log file and to a capture that tests read.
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

// This run's log in the data folder. Opening it keeps the previous run's as frostwake.log.1, so a
// player reporting a problem after restarting still has it; when that name cannot be replaced, this
// run's lines follow the previous run's, with a warning. A link at either name is never written through.
class LogFile {
 public:
  static constexpr const char* kName = "frostwake.log";
  static constexpr const char* kPreviousName = "frostwake.log.1";
  // False when the file cannot be written; the game runs on with standard error alone.
  static bool Open(const std::string& inFolder);
  static void Close();
  static bool isOpen();
  // A line the program has printed to standard error itself.
  static void Append(std::string_view inLine);
};

}  // namespace fw
