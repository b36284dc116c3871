#pragma once
// Shows or hides its object by the platform the game runs on, once, at creation.
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoPlatformSetActive : public fw::Component {
 public:
  enum Type { kPlatform = 0, kNotPlatform = 1 };

  bool mIsActive = true;
  Type mType = kPlatform;
  fw::RuntimePlatform mPlatform = fw::RuntimePlatform::kAndroid;

  // The active state the object takes on the running platform.
  bool WantedActive(fw::RuntimePlatform inRunning) const;

  void Awake() override;
};

}  // namespace frostwake
