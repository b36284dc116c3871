#include "content/hub/HubTurntable.h"

#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/vehicle/VoPhysicsJointAnimation.h"

namespace frostwake {

void HubTurntable::Start() {
  auto* idle = GetComponent<VoPhysicsJointAnimation>();
  if (idle && idle->length() > 0.0f) mIdle = idle;
}

void HubTurntable::Update() {
  if (!mIdle) {
    transform().Rotate(fw::Vector3::up(), mDegreesPerSecond * fw::Time::deltaTime(), fw::Space::kWorld);
    return;
  }
  mIdle->Advance(fw::Time::deltaTime());
  // Posed every frame, not only on physics steps, so the turn runs smoothly at any frame rate.
  mIdle->Play();
}

}  // namespace frostwake
