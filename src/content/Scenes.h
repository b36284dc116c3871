#pragma once
// The scenes of the game's flow: the first scene, the hub, the pre-race screen, the loader, the six
// track scenes and the results; and the Replays screen, whose list and playing the program brings.
#include <functional>
#include <string>
#include <vector>

#include "game/frontend/ReplayList.h"

namespace frostwake {

// Registers every scene. Safe to call more than once.
void RegisterScenes();

// The Replays screen: inList gives its entries each time it opens, inPlay is told the file picked.
void RegisterReplaysScene(std::function<std::vector<ReplayList::Entry>()> inList,
                          std::function<void(const std::string&)> inPlay);

}  // namespace frostwake
