#pragma once
// `frostwake --check-track FILE`: checks a track file the way the game would race it and prints what
// it found; status 0 for a good file, 1 on a fault.
#include <string>

namespace frostwake {

int CheckTrackFile(const std::string& inPath);

}  // namespace frostwake
