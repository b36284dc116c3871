/*
 * Passes a component's enable changes and routines on to the world of its game object, which does
 * the work. Without an object or a world these calls do nothing beyond setting the flag or logging
 * a warning.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace fw {

Transform& Component::transform() const { return mGameObject->transform(); }
const std::string& Component::name() const { return mGameObject->name(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  if (World* w = mGameObject ? mGameObject->world() : nullptr) w->OnComponentEnabledChanged(this);
}

// Only the object's active state is checked, so a disabled component on an active object can still
// start one.
RoutineHandle Component::StartRoutine(Routine routine) {
  World* w = mGameObject ? mGameObject->world() : nullptr;
  if (!w || !mGameObject->activeInHierarchy()) {
    LogWarning("Routine couldn't be started because the object '" + (mGameObject ? mGameObject->name() : "") +
               "' is inactive");
    return 0;
  }
  return w->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (World* w = mGameObject ? mGameObject->world() : nullptr) w->StopRoutine(handle);
}

void Component::StopAllRoutines() {
  if (World* w = mGameObject ? mGameObject->world() : nullptr) w->StopRoutines(this);
}

}  // namespace fw
