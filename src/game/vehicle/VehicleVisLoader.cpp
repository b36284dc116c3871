#include "game/vehicle/VehicleVisLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace frostwake {
using namespace fw;

void VehicleVisLoader::Start() {
  // Racers run without visuals (headless tests) when no visual template is registered.
  Template* tpl = Resources::Load(mTemplatePath);
  if (!tpl) return;
  mVisual = Resources::Instantiate(tpl, transform().position(), transform().rotation());
}

}  // namespace frostwake
