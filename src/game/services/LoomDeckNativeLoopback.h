#pragma once
// The service's native iOS library as an iPhone runs it, inside this process: what `--platform ios`
// talks to on a desktop. It draws the service's advert (one full-screen button), ducks the game's
// audio under it, and reports back the way the library does, with messages to the bridge's object:
// the volume it has when the bridge connects, and the advert's completion when the button is pressed.
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "game/services/LoomDeckNative.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class LoomDeckNativeLoopback : public LoomDeckNative, public std::enable_shared_from_this<LoomDeckNativeLoopback> {
 public:
  // The master volume the service sets while its advert is up, and otherwise.
  static constexpr const char* kDuckedVolume = "0.2";
  static constexpr const char* kFullVolume = "1";

  void Connect(LoomDeckNative::Send inSend) override;
  void ShowAd(const std::string& inTag) override;
  bool CloseAdvert() override;

  // The advert on the screen, or null.
  fw::GameObject* advert() const { return mAdvert.get(); }

 private:
  void Post(const char* inMethod, const char* inText) const;

  LoomDeckNative::Send mSend;
  bool mIsAdUp = false;
  fw::WeakRef<fw::GameObject> mAdvert;
};

}  // namespace frostwake
