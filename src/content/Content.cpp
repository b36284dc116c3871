/*
 * Runs the registration functions of the content modules in one fixed sequence, templates before
 * scenes. The camera, effect and gate modules hand the engine builder functions under path names,
 * so objects are described here rather than placed in a scene.
 */
#include "content/Content.h"

#include "content/CameraTemplates.h"
#include "content/FxTemplates.h"
#include "content/GateTemplates.h"
#include "content/HudTemplates.h"
#include "content/RaceObject.h"
#include "content/RaceTemplates.h"
#include "content/Scenes.h"
#include "content/SkiVisTemplates.h"
#include "content/SoundTemplates.h"
#include "content/StatTemplates.h"
#include "content/VehicleTemplates.h"
#include "content/WreckTemplates.h"
#include "content/hub/HubTemplates.h"
#include "content/race/AdvertPanel.h"
#include "content/race/PausePanel.h"
#include "content/services/ServicePanels.h"

namespace frostwake {

// A new content module needs its call added here; track scenes must stay ahead of RegisterScenes.
void RegisterContent() {
  RegisterStatTemplates();
  RegisterSoundTemplates();
  RegisterVehicleTemplates();
  RegisterGateTemplates();
  RegisterRaceTemplates();
  RegisterCameraTemplates();
  RegisterSkiVisTemplates();
  RegisterWreckTemplates();
  RegisterFxTemplates();
  RegisterHudTemplates();
  RegisterHubTemplates();
  RegisterPausePanelTemplate();
  RegisterAdvertPanelTemplate();
  RegisterServicePanelTemplates();
  // Before the flow's scenes, which keep track scenes that are already registered.
  RegisterRaceScenes();
  RegisterScenes();
}

}  // namespace frostwake
