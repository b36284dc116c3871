#pragma once
// Shares the player's best score through the device's share sheet. The click composes the text;
// the share itself goes through sShare, which the sharing service fills (until then the click only
// writes its debug line). Needs a VoButtonEvents beside it.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace frostwake {

class VoButtonShare : public fw::Component {
 public:
  static constexpr const char* kStoreDetailsAddress = "https://play.google.com/store/apps/details?id=";

  bool mIsTakeScreenShot = true;
  std::string mAppleID = "AppleID";
  std::string mAndroidID = "AndroidID";
  std::string mGameName = "GameName";
  std::string mScoreStatKey = "HighScore";

  using ShareHook = std::function<void(const std::string& inMessage, const std::string& inURL,
                                       const std::string& inSubject, bool inIsShareScreenshot)>;
  static inline ShareHook sShare;

  // "I scored 120! #mygame": the score and the game's name in lower case without spaces.
  std::string Message(int inScore) const;
  std::string Subject() const { return mGameName + "!!!"; }
  std::string URL() const { return kStoreDetailsAddress + mAndroidID; }

  void Awake() override;

 private:
  void OnPointerClick(const fw::PointerEventData& inEvent);
};

}  // namespace frostwake
