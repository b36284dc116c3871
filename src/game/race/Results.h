#pragma once
// The results scene's hub: its panels (race result, standings, season end) meet here. It sits on the
// scene's root beside the workers ResultsRace, ResultsInteraction, ResultsButtons, ResultsLeaderboard
// and ResultsSeason, which find it on their own object.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class Results : public fw::Component {
 public:
  fw::Event<> HandleShowLeaderboard;
  fw::Event<> HandleShowSeason;
  fw::Event<> HandleButtonsOff;
  fw::Event<> HandleButtonsOn;

  void FireShowLeaderboard() { HandleShowLeaderboard.Raise(); }
  void FireShowSeason() { HandleShowSeason.Raise(); }
  void FireButtonsOff() { HandleButtonsOff.Raise(); }
  void FireButtonsOn() { HandleButtonsOn.Raise(); }

  void Awake() override;
};

}  // namespace frostwake
