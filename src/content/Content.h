#pragma once
// Everything an editor would have made: scenes, templates and their wiring.

namespace frostwake {

// The scene the game opens first.
inline constexpr const char* kFirstScene = "Splash";

// Registers every scene and template with the engine. Safe to call more than once.
void RegisterContent();

}  // namespace frostwake
