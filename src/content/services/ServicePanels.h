#pragma once
// The platform services' own screens: the local leaderboard panel and the toast.
namespace frostwake {

void RegisterServicePanelTemplates();

}  // namespace frostwake
