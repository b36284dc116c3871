/*
 * Turns a volume notification into a queued call. onVolumeChanged only logs and schedules; the
 * volume is read in Apply, so the handler gets the value current when the call runs, not when the
 * change was reported.
 */
#include "game/services/SetVolumeCallback.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/services/LoomDeckCallList.h"

namespace frostwake {

SetVolumeCallback::SetVolumeCallback(std::shared_ptr<LoomDeckCallList> inCallList, LoomDeck::Platform* inTarget)
    : mCallList(std::move(inCallList)), mTarget(inTarget) {}

void SetVolumeCallback::onVolumeChanged() {
  fw::Log("LoomDeck: SetVolumeCallback.onVolumeChanged()");
  // The call holds its own reference: it may run after this proxy has gone.
  if (mCallList) mCallList->Schedule([target = mTarget] { Apply(target.get()); });
}

void SetVolumeCallback::Apply(LoomDeck::Platform* inTarget) {
  // A target that has gone and one without a handler both end in this warning.
  if (!inTarget || !inTarget->OnSetVolume) {
    const std::string name = inTarget ? inTarget->gameObject()->name() : "null";
    fw::LogWarning("No volume listener (_target=" + name + ", OnSetVolume is null)");
    return;
  }
  inTarget->OnSetVolume(inTarget->GameMusicVolume());
}

}  // namespace frostwake
