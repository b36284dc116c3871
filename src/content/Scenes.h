#pragma once
// The scenes of the game's flow: the first scene, the hub, the pre-race screen, the loader, the six
// track scenes and the results.

namespace frostwake {

// Registers every scene. Safe to call more than once.
void RegisterScenes();

}  // namespace frostwake
