/*
 * Waits for the Ski on the same object to announce its vehicle, then builds the skin, follows the
 * vehicle's grounded state and looks up the paint. The result goes back out through the Ski's own
 * events, which is how other components learn of it. A counter shared by all instances gives each
 * computer racer the next stored paint.
 */
#include "game/fx/SkiVis.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/fx/Ski.h"
#include "game/fx/SkiMaterials.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {

void PaintAll(GameObject& inRoot, Material* inMaterial) {
  for (MeshRenderer* renderer : inRoot.GetComponentsInChildren<MeshRenderer>(true))
    renderer->SetSharedMaterial(inMaterial);
}

}  // namespace

void SkiVis::Awake() {
  mSki = GetComponent<Ski>();
  if (mSki) mSki->HandleSetVehicle.Add(this, &SkiVis::OnSetVehicle);
}

void SkiVis::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  Template* skinTemplate = Resources::Load(kSkinPath);
  GameObject* skin = skinTemplate ? Resources::Instantiate(skinTemplate, gameObject()) : nullptr;
  if (!skin) {
    LogError(std::string("SkiVis: no skin ") + kSkinPath);
    return;
  }
  skin->SetName("Vis");
  skin->transform().SetLocalPosition(Vector3::zero());
  skin->transform().SetLocalRotation(Quaternion::identity());
  // The lift follows the reset of position and rotation, since either order change would lose it
  // or tilt it.
  skin->transform().Translate(Vector3::up() * kSkinLift, Space::kSelf);

  if (Transform* shadow = skin->transform().Find("Shadow")) mShadowGo = shadow->gameObject();
  inVehicle->HandleIsGrounded.Add(this, &SkiVis::OnIsGrounded);

  // Computer racers take the stored paints of racers 1, 2, 3 ... in the order they are made.
  const bool isPlayer = inVehicle->GetComponent<Player>() != nullptr;
  // The player reads key 0 and leaves the counter alone, so the first computer racer gets 1
  // wherever the player comes in the order.
  mMaterial = SkiMaterials::GetRacerBodyMat(isPlayer ? 0 : sIndex++);
  if (Transform* painted = skin->transform().Find("Ski"); painted && mMaterial)
    PaintAll(*painted->gameObject(), mMaterial);

  if (mSki) {
    // The paint is announced before the skin is reported loaded, and it is announced even when it
    // is null.
    mSki->FireMaterialSet(mMaterial);
    mSki->FireVisLoaded();
  }
}

void SkiVis::OnIsGrounded(bool inIsGrounded) {
  if (mShadowGo) mShadowGo->SetActive(inIsGrounded);
}

void SkiVis::OnDestroy() { sIndex = 1; }

}  // namespace frostwake
