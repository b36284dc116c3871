/*
 * Writes an event as one log line and sends the same name and parameters to the engine's
 * analytics.
 */
#include "game/services/AnalyticsEvent.h"

#include "engine/scene/Log.h"
#include "game/util/VoDebug.h"

namespace frostwake {

std::string AnalyticsEventLine(const std::string& inName, const AnalyticsParams& inParams) {
  std::string line = "Analytics: " + inName;
  // The visitor calls VoDebug::Text with whichever type the value holds.
  for (const auto& [key, value] : inParams)
    line += " " + key + "=" + std::visit([](const auto& v) { return VoDebug::Text(v); }, value);
  return line;
}

void SendAnalyticsEvent(const std::string& inName, const AnalyticsParams& inParams) {
  fw::Log(AnalyticsEventLine(inName, inParams));
  fw::Analytics::CustomEvent(inName, inParams);
}

}  // namespace frostwake
