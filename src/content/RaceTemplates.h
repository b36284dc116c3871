#pragma once
namespace frostwake {

// "Player/Camera": empty until its components exist. ("Player/Hud": HudTemplates, "Game/Fx": FxTemplates.)
void RegisterRaceTemplates();

}  // namespace frostwake
