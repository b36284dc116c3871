#include "content/Content.h"

#include "content/RaceObject.h"
#include "content/RaceTemplates.h"
#include "content/Scenes.h"
#include "content/SoundTemplates.h"
#include "content/StatTemplates.h"

namespace frostwake {

void RegisterContent() {
  RegisterStatTemplates();
  RegisterSoundTemplates();
  RegisterRaceTemplates();
  // The track scenes first: the menu scenes only fill in tracks that are still missing.
  RegisterRaceScenes();
  RegisterScenes();
}

}  // namespace frostwake
