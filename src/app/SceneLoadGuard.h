#pragma once
// No scene that fails to load may leave a run spinning over an empty world. Headless, the run ends
// with status 1; in a window the game goes back to the hub, which shows
// fw::SceneManager::lastLoadError().
#include "engine/scene/GameLoop.h"

namespace frostwake {

class SceneLoadGuard : public fw::Subsystem {
 public:
  explicit SceneLoadGuard(bool inIsHeadless);
  void OnFrameStart() override { Check(); }
  // Acts on failures since the last check; the caller also checks after its first scene.
  void Check();
  // 1 once the run has been ended by a failed load, else 0.
  int exitStatus() const { return mExitStatus; }

 private:
  bool mIsHeadless;
  int mSeenFailures;
  int mExitStatus = 0;
};

}  // namespace frostwake
