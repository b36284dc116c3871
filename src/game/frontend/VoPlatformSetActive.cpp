/*
 * Works out the object's active state from the running platform and applies it in Awake.
 */
#include "game/frontend/VoPlatformSetActive.h"

#include "engine/scene/GameObject.h"

namespace frostwake {
using namespace fw;

bool VoPlatformSetActive::WantedActive(RuntimePlatform inRunning) const {
  // With kNotPlatform, Android and mIsActive true, the object is hidden on Android and shown
  // elsewhere.
  const bool onNamed = inRunning == mPlatform;
  const bool matches = mType == kPlatform ? onNamed : !onNamed;
  return matches ? mIsActive : !mIsActive;
}

void VoPlatformSetActive::Awake() { gameObject()->SetActive(WantedActive(Application::platform())); }

}  // namespace frostwake
