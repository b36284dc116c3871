#include "content/Content.h"

#include "content/Scenes.h"
#include "content/SoundTemplates.h"
#include "content/StatTemplates.h"

namespace frostwake {

void RegisterContent() {
  RegisterStatTemplates();
  RegisterSoundTemplates();
  RegisterScenes();
}

}  // namespace frostwake
