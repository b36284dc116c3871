#pragma once
// A custom analytics event: a name and its parameters in the order they were added. It goes to the
// engine's analytics file (when the player has it on) and, so a log tells the whole story, to the log.
#include <string>

#include "engine/platform/Analytics.h"

namespace frostwake {

using AnalyticsValue = fw::AnalyticsValue;
using AnalyticsParams = fw::AnalyticsParams;

// "Analytics: PaintChanged Color=Red"
std::string AnalyticsEventLine(const std::string& inName, const AnalyticsParams& inParams);
void SendAnalyticsEvent(const std::string& inName, const AnalyticsParams& inParams);

}  // namespace frostwake
