#pragma once
// Shares the player's best score through the device's share sheet. The click composes the text;
// the sharing service VoShare shares it (without one the click only writes its debug line). Needs a
// VoButtonEvents beside it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace frostwake {

class VoButtonShare : public fw::Component {
 public:
  static constexpr const char* kStoreDetailsAddress = "https://play.google.com/store/apps/details?id=";
  // The desktop has no store page of its own: the shared text carries this stored address, if any.
  static constexpr const char* kDesktopLinkKey = "ShareLink";

  bool mIsTakeScreenShot = true;
  std::string mAppleID = "AppleID";
  std::string mAndroidID = "AndroidID";
  std::string mGameName = "GameName";
  std::string mScoreStatKey = "HighScore";

  // "I scored 120! #mygame": the score and the game's name in lower case without spaces.
  std::string Message(int inScore) const;
  std::string Subject() const { return mGameName + "!!!"; }
  // The phones: the store page. The desktop: the stored kDesktopLinkKey, empty when none is set.
  std::string URL() const;

  void Awake() override;

 private:
  void OnPointerClick(const fw::PointerEventData& inEvent);
};

}  // namespace frostwake
