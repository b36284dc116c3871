#pragma once
// Earns the game's achievements from what the race hands over: a lap race won, every gate of a Gate
// Chase, a season finished. Sits on the player-account service's object and watches scene loads.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class RaceAchievements : public fw::Component {
 public:
  static constexpr const char* kFirstWin = "FirstWin";
  static constexpr const char* kAllGates = "AllGates";
  static constexpr const char* kSeasonFinished = "SeasonFinished";

  void Awake() override;

 private:
  void OnSceneLoaded(const std::string& inName);
};

}  // namespace frostwake
