#pragma once
namespace frostwake {

// "Player/Camera", "Player/Hud" and "Game/Fx": empty until their components exist.
void RegisterRaceTemplates();

}  // namespace frostwake
