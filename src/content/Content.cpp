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
  RegisterScenes();
  RegisterRaceScenes();
}

}  // namespace frostwake
