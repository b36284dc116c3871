#pragma once
namespace frostwake {

// "Player/Camera" and "Game/Fx": empty until their components exist. ("Player/Hud": HudTemplates.)
void RegisterRaceTemplates();

}  // namespace frostwake
