#pragma once
// Opens the platform's leaderboard on a click, through the player-account service when it exists
// (on the desktop: the local board). Needs a VoButtonEvents beside it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace frostwake {

class VoButtonLeaderboard : public fw::Component {
 public:
  std::string mAppleLeaderboardID = "AppleLeaderboardID";
  std::string mAndroidLeaderboardID = "AndroidLeaderboardID";

  void Awake() override;
  // The leaderboard of the running platform.
  const std::string& LeaderboardID() const;

 private:
  void OnPointerClick(const fw::PointerEventData& inEvent);
};

}  // namespace frostwake
