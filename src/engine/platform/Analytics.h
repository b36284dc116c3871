#pragma once
// The analytics sink: each custom event becomes one JSON line in a file in the data folder (name,
// parameters in the order given, time). The file is bounded: past the limit the oldest lines go, so a
// long-lived install never grows it without end. Switched off, events are dropped.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

using AnalyticsValue = std::variant<int, bool, float, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kDefaultLimitBytes = 256 * 1024;

  // Events go to kFileName in the folder from now on; nothing is written until the first one.
  static void Open(const std::string& inFolder);
  // Forgets the folder, the limit and the switch (tests).
  static void Reset();
  static const std::string& filePath();
  static bool isOpen();

  static void SetEnabled(bool inIsOn);
  static bool enabled();
  // Trimming keeps the newest lines within three quarters of the limit, so it happens now and then,
  // not on every event past it.
  static void SetLimitBytes(size_t inBytes);
  static size_t limitBytes();

  // One line appended. False when off, not open, or the file cannot be written (said once).
  static bool CustomEvent(const std::string& inName, const AnalyticsParams& inParams);

  // {"name":"RaceEnded","params":{"Place":3,...},"time":"2024-05-01T12:00:00Z"}
  static std::string EventLine(const std::string& inName, const AnalyticsParams& inParams, const std::string& inTime);
};

}  // namespace fw
