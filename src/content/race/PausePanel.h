#pragma once
// The race's pause panel (template "Game/PausePanel"): a dimmed screen with Resume, Restart, Hub and
// Quit, drawn over the HUD and its tutorial panels.
namespace frostwake {

void RegisterPausePanelTemplate();

}  // namespace frostwake
