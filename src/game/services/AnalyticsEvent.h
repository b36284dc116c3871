#pragma once
// A custom analytics event: a name and its parameters in the order they were added. There is no
// analytics back end in this build, so an event is a log line; the services layer takes it over here.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace frostwake {

using AnalyticsValue = std::variant<int, bool, float, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// "Analytics: PaintChanged Color=Red"
std::string AnalyticsEventLine(const std::string& inName, const AnalyticsParams& inParams);
void SendAnalyticsEvent(const std::string& inName, const AnalyticsParams& inParams);

}  // namespace frostwake
