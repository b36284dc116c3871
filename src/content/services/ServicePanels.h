#pragma once
// The platform services' own screens: the local leaderboard panel, the toast and
// the game service's icon.
namespace frostwake {

void RegisterServicePanelTemplates();

}  // namespace frostwake
