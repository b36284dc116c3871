#pragma once
// The season's end, after the standings of its last race: the season's place and points, the best
// ever kept, the analytics event, and a new season from the Next or Hub button.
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

  bool mIsLeaving = false;  // both buttons move the season on; only the first press counts
};

}  // namespace frostwake
