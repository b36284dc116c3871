/*
 * Each update yaws by speed times frame time: 24 degrees a second over 1/60 second is 0.4.
 */
#include "content/hub/HubTurntable.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace frostwake {

void HubTurntable::Update() {
  transform().Rotate(fw::Vector3::up(), mDegreesPerSecond * fw::Time::deltaTime(), fw::Space::kWorld);
}

}  // namespace frostwake
