#pragma once
// The season's end, after the standings of its last race: the season's place and points and the best
// ever kept. Showing it counts the season and opens the next one (RaceSchedule::NextRace, one save);
// the Next and Hub buttons only go to the hub.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class ResultsSeason : public fw::Component {
 public:
  static constexpr const char* kPanelPath = "Canvas/Safe area/Season";
  static constexpr const char* kNextButtonPath = "Canvas/Safe area/Season/NextButton";
  static constexpr const char* kHubButtonPath = "Canvas/Safe area/Season/HubButton";
  static constexpr const char* kExplosionPath = "/ResultsExplosion";

  void Awake() override;

  void OnShowSeason();
  void OnNextButton();
  void OnHubButton();
  void OnEscapeKey();

 private:
  void SetText(const char* inPath, const std::string& inText);
  void StartExplosion();

  bool mIsLeaving = false;  // both buttons leave; only the first press counts
};

}  // namespace frostwake
