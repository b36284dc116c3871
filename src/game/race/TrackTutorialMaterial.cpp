#include "game/race/TrackTutorialMaterial.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {

void TrackTutorialMaterial::Awake() {
  if (RaceSchedule::isTutorialGateShown() && RaceSchedule::isTutorialRaceShown()) return;
  if (!mMaterial) return;  // nothing to show: keep the surface as it is
  fw::Transform* vis = transform().Find("Vis");
  if (!vis) return;
  if (auto* renderer = vis->gameObject()->GetComponent<fw::MeshRenderer>()) renderer->SetSharedMaterial(mMaterial);
}

}  // namespace frostwake
