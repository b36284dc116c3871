#pragma once
namespace frostwake {

// "Player/Hud": the race HUD's camera, canvas, counters, message, touch slider and tutorial panels.
void RegisterHudTemplates();

}  // namespace frostwake
