#pragma once
// The service's native iOS library as the iOS bridge meets it. The bridge asks it for one thing, the
// advert; everything else the library tells the game comes back as messages to the bridge's object
// "LoomDeckSDK", the way native code reaches a game object: a method's name and one text, or none.
#include <functional>
#include <string>

namespace frostwake {

class LoomDeckNative {
 public:
  // The advert has closed.
  static constexpr const char* kAdCompleted = "AdCompleted";
  // The service's master volume, as a decimal text.
  static constexpr const char* kSetVolume = "SetVolume";

  // Delivers one message to the bridge's object; the text is null when the library sends none.
  using Send = std::function<void(const std::string& inMethod, const char* inText)>;

  virtual ~LoomDeckNative() = default;
  // The bridge's object is up and takes messages from now on.
  virtual void Connect(Send inSend) = 0;
  // Puts the service's advert over the screen; its closing is reported by kAdCompleted.
  virtual void ShowAd(const std::string& inTag) = 0;
  // The person holding the phone closes the advert on the screen. False when none is up.
  virtual bool CloseAdvert() = 0;
};

}  // namespace frostwake
