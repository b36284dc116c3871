/*
 * Joins two announcements, the vehicle and the paint, that may come in either order: both are
 * remembered, and whichever arrives second brings the paint to the wreck. Death then sets the
 * wreck going and starts a routine that feeds its position back to the vehicle.
 */
#include "game/fx/SkiWreck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/fx/Ski.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/Wreck.h"

namespace frostwake {
using namespace fw;

void SkiWreck::Awake() {
  mTransform = &transform();
  if (auto* vis = GetComponent<VehicleVis>()) vis->HandleSetVehicle.Add(this, &SkiWreck::OnSetVehicle);
  if (auto* ski = GetComponent<Ski>()) ski->HandleMaterialSet.Add(this, &SkiWreck::OnMaterialSet);
}

void SkiWreck::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  if (inVehicle->GetComponent<Player>()) mIsPlayer = true;
  mVehicle = inVehicle;
  // Only the player's crash is watched closely enough to need a rag-doll.
  if (!mIsPlayer || mWreck) return;
  Template* tpl = Resources::Load(kWreckPath);
  GameObject* wreck = tpl ? Resources::Instantiate(tpl) : nullptr;
  mWreck = wreck ? wreck->GetComponent<Wreck>() : nullptr;
  if (!mWreck) {
    LogWarning(std::string("SkiWreck: no wreck at ") + kWreckPath);
    return;
  }
  // Death is listened for only once a wreck exists, so racers without one never start the
  // reporting routine.
  mVehicle->HandleDeath.Add(this, &SkiWreck::OnDeath);
  if (mMaterial) mWreck->FireMaterial(mMaterial);
}

void SkiWreck::OnMaterialSet(Material* inMaterial) {
  mMaterial = inMaterial;
  if (mWreck) mWreck->FireMaterial(inMaterial);
}

void SkiWreck::OnDeath(Vector3 inVelocity) {
  if (!mWreck) return;
  // The skin is found by the name SkiVis gives it. Without a skin the wreck still starts, with a
  // null pose source.
  Transform* vis = mTransform->Find("Vis");
  mWreck->FireWreck(vis ? vis->gameObject() : nullptr, inVelocity);
  StartRoutine(ReportPosition());
}

Routine SkiWreck::ReportPosition() {
  for (;;) {
    if (mWreck && mVehicle) {
      // RequestPosition fills this in; the rotation sent with it is this object's own, not the
      // wreck's.
      Vector3 position = Vector3::zero();
      mWreck->RequestPosition(position);
      mVehicle->FireTransformUpdated(position, mTransform->rotation());
    }
    co_await NextFrame();
  }
}

}  // namespace frostwake
