#include "game/services/LoomDeckNativeLoopback.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/services/LoomDeckAdPanel.h"

namespace frostwake {
using namespace fw;

void LoomDeckNativeLoopback::Connect(LoomDeckNative::Send inSend) {
  mSend = std::move(inSend);
  // The service tells the game the volume it has now.
  Post(kSetVolume, kFullVolume);
}

void LoomDeckNativeLoopback::ShowAd(const std::string& inTag) {
  if (mIsAdUp) return;  // one advert at a time; the bridge asks for no second
  mIsAdUp = true;
  Post(kSetVolume, kDuckedVolume);
  // With nothing to draw it is still up, and a tap (DismissAd) still closes it.
  mAdvert.Reset(
      LoomDeckAdPanel::Show("LoomDeck Ad: " + inTag + "\n\n(click to complete)", [library = weak_from_this()] {
        if (auto self = library.lock()) self->CloseAdvert();
      }));
}

bool LoomDeckNativeLoopback::CloseAdvert() {
  if (!mIsAdUp) return false;
  mIsAdUp = false;
  if (GameObject* panel = mAdvert.get()) Destroy(panel);
  mAdvert.Reset(nullptr);
  // Closed before the completion is reported: the game may show the next advert from inside it.
  Post(kSetVolume, kFullVolume);
  Post(kAdCompleted, "");
  return true;
}

void LoomDeckNativeLoopback::Post(const char* inMethod, const char* inText) const {
  if (mSend) mSend(inMethod, inText);
}

}  // namespace frostwake
