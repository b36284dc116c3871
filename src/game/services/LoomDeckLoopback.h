#pragma once
// The service's library as a phone runs it, inside this process: what `--platform android` talks to on
// a desktop. It keeps the service's volumes, draws the service's advert (one full-screen button) and
// reports back the way the real library does: on a thread of its own, never inside the game's call.
// It fails where the library would: an unknown method or wrong arguments, a second advert while one
// is up, an icon size it does not know.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/services/LoomDeckJava.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class LoomDeckLoopback : public LoomDeckJava, public std::enable_shared_from_this<LoomDeckLoopback> {
 public:
  JavaResult CallStatic(const std::string& inMethod, const std::vector<JavaValue>& inArgs) override;
  bool CloseAdvert() override;

  // Calls back, on the library's own thread, everything it has to report since it last ran.
  void RunLibraryThread();
  // The advert on the screen, or null.
  fw::GameObject* advert() const { return mAdvert.get(); }
  float musicVolume() const { return mMusicVolume; }
  float soundFxVolume() const { return mSoundFxVolume; }

  // Runs the library's thread once a frame, after the game's calls of that frame.
  class Looper : public fw::Component {
   public:
    std::shared_ptr<LoomDeckLoopback> library;
    void Update() override;
  };

 private:
  void Report(const std::shared_ptr<LoomDeckJavaCallback>& inCallback);
  void ShowAdvert(const std::string& inTag);

  std::vector<std::shared_ptr<LoomDeckJavaCallback>> mReports;
  std::shared_ptr<LoomDeckJavaCallback> mVolumeCallback;
  std::shared_ptr<LoomDeckJavaCallback> mAdCallback;
  fw::WeakRef<fw::GameObject> mAdvert;
  float mMusicVolume = 1.0f;
  float mSoundFxVolume = 1.0f;
  int mIconSize = 1;
};

}  // namespace frostwake
