#include "game/player/PlayerCameraShake.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerCamera.h"
#include "game/util/VoUtil.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void PlayerCameraShake::Awake() {
  if (Transform* child = transform().GetChild(0)) {
    mCameraTrans = child->gameObject();
    mLocalPosition = child->localPosition();
  }
  if (auto* hub = GetComponent<PlayerCamera>()) hub->HandleSetVehicle.Add(this, &PlayerCameraShake::OnSetVehicle);
}

void PlayerCameraShake::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  inVehicle->HandleHitVehicle.Add(this, &PlayerCameraShake::OnHitVehicle);
  inVehicle->HandleDeath.Add(this, &PlayerCameraShake::OnDeath);
}

void PlayerCameraShake::OnHitVehicle(float inSpeed) {
  mDamageHeight = Mathf::Lerp(kMinDamageHeight, kMaxDamageHeight, inSpeed / kFullHitSpeed);
  // A hit during a running shake starts that one over with the new height.
  if (mDamageT == 0.0f)
    StartRoutine(DamageShake());
  else
    mDamageT = 0.0f;
}

void PlayerCameraShake::OnDeath(Vector3) {
  if (mDeathT == 0.0f)
    StartRoutine(DeathShake());
  else
    mDeathT = 0.0f;
}

void PlayerCameraShake::Shake(float inHeight, float inPhase) {
  if (mCameraTrans) VoUtil::Shake(0.0f, inHeight, 0.0f, inPhase, *mCameraTrans, mLocalPosition, Space::kSelf);
}

Routine PlayerCameraShake::DamageShake() {
  for (;;) {
    if (mDamageT >= kDamageTime) {
      mDamageT = 0.0f;
      // Summed frame times can stop a hair short of the end; land the camera home exactly.
      Shake(0.0f, 1.0f);
      co_return;
    }
    mDamageT += Time::deltaTime();
    Shake(mDamageHeight, Mathf::Clamp01(mDamageT / kDamageTime));
    co_await NextFrame();
  }
}

Routine PlayerCameraShake::DeathShake() {
  for (;;) {
    if (mDeathT >= kDeathTime) {
      mDeathT = 0.0f;
      // Summed frame times can stop a hair short of the end; land the camera home exactly.
      Shake(0.0f, 1.0f);
      co_return;
    }
    mDeathT += Time::deltaTime();
    Shake(kDeathHeight, Mathf::Clamp01(mDeathT / kDeathTime));
    co_await NextFrame();
  }
}

}  // namespace frostwake
