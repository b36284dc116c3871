#include "game/vehicle/VehicleVisLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVis.h"

namespace frostwake {
using namespace fw;

void VehicleVisLoader::Start() {
  // Racers run without visuals (headless tests) when no visual template is registered.
  Template* tpl = Resources::Load(mTemplatePath);
  if (!tpl) return;
  GameObject* visual = Resources::Instantiate(tpl, transform().position(), transform().rotation());
  mVisual = visual;
  if (!visual) return;
  if (auto* vis = visual->GetComponent<VehicleVis>()) vis->FireSetVehicle(GetComponent<Vehicle>());
}

}  // namespace frostwake
