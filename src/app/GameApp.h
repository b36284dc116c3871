#pragma once
#include "app/CommandLine.h"

namespace frostwake {

// Sets up the engine and the game from the options, runs the main loop, shuts down. The return
// value is the process's exit status.
int RunGame(const Options& options);

}  // namespace frostwake
