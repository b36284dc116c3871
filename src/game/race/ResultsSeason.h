#pragma once
// The season's end, after the standings of its last race: the season's place and points, the best
// ever kept, the analytics event, and a new season from the Next or Hub button.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

class ResultsSeason : public fw::Component {
 public:
  static constexpr const char* kPanelPath = "Canvas/Safe area/Season";
  static constexpr const char* kNextButtonPath = "Canvas/Safe area/Season/NextButton";
  static constexpr const char* kHubButtonPath = "Canvas/Safe area/Season/HubButton";
  static constexpr const char* kExplosionPath = "/ResultsExplosion";

  using EventParameters = std::vector<std::pair<std::string, std::string>>;
  // The one way out to the analytics module; until it exists the event is written to the log.
  static void SendAnalyticsEvent(const std::string& inName, const EventParameters& inParameters);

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
