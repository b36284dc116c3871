#pragma once
// The service's volume change as the library reports it ("loomdeck.sdk.LoomDeck$VolumeCallback"): its
// onVolumeChanged(), on the library's thread, queues a call that hands the platform's volume handler
// the music volume (the library has no master volume of its own).
#include <memory>

#include "engine/scene/Object.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckJava.h"

namespace frostwake {

class LoomDeckCallList;

class SetVolumeCallback : public LoomDeckJavaCallback {
 public:
  static constexpr const char* kInterface = "loomdeck.sdk.LoomDeck$VolumeCallback";

  SetVolumeCallback(std::shared_ptr<LoomDeckCallList> inCallList, LoomDeck::Platform* inTarget);

  void onVolumeChanged();

  const char* javaInterface() const override { return kInterface; }
  void Invoke() override { onVolumeChanged(); }

 private:
  // The queued call, on the main thread: the platform may be gone by then.
  static void Apply(LoomDeck::Platform* inTarget);

  std::shared_ptr<LoomDeckCallList> mCallList;
  fw::WeakRef<LoomDeck::Platform> mTarget;
};

}  // namespace frostwake
