#pragma once
// The Replays screen ("Replays"): the kept races down the middle under their column headings, a page
// at a time with the arrows under it; Hub and Watch along the bottom.
#include <functional>
#include <string>
#include <vector>

#include "game/frontend/ReplayList.h"

namespace fw {
class GameObject;
}

namespace frostwake::screens {

// Builds the scene into the running world, listing inEntries; inPlay is told the path to play.
// Returns its root, "Replays".
fw::GameObject* BuildReplaysScene(std::vector<ReplayList::Entry> inEntries,
                                  std::function<void(const std::string&)> inPlay);

}  // namespace frostwake::screens
