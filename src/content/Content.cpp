#include "content/Content.h"

#include "content/Scenes.h"
#include "content/SoundTemplates.h"
#include "content/StatTemplates.h"
#include "content/VehicleTemplates.h"

namespace frostwake {

void RegisterContent() {
  RegisterStatTemplates();
  RegisterSoundTemplates();
  RegisterVehicleTemplates();
  RegisterScenes();
}

}  // namespace frostwake
