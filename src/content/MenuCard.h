#pragma once
// A plain screen for the menu stand-ins: a camera clearing to the sky and a canvas with a title and a
// few lines, so the window shows where the player is and which keys move on.
#include <string>
#include <vector>

namespace fw {
class GameObject;
}

namespace frostwake {

fw::GameObject* BuildMenuCard(const std::string& inTitle, const std::vector<std::string>& inLines);

}  // namespace frostwake
