#include <gtest/gtest.h>

#include "game/hud/PlayerHudTutorial.h"

namespace frostwake {
namespace {

using Panels = PlayerHudTutorial::Panels;

// Each kind of race shows only its own rules, and only until they have been read; a new game sees
// the controls first.
TEST(PlayerHudTutorialPanels, ARaceShowsOnlyItsOwnKindsPanel) {
  struct Case {
    bool isGate, gateShown, raceShown;
    Panels panels;
  };
  const Case cases[] = {
      {true, false, false, Panels::kControlsThenGate},  // the season's first tutorial
      {false, true, false, Panels::kRace},              // its second
      {false, true, true, Panels::kNone},
      {true, true, true, Panels::kNone},
      {false, false, false, Panels::kControlsThenRace},  // a lap race on a fresh install (--race)
      {true, false, true, Panels::kGate},
      {false, false, true, Panels::kNone},
      {true, true, false, Panels::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gate race " << c.isGate << ", gate shown " << c.gateShown << ", race shown "
                                    << c.raceShown);
    EXPECT_EQ(PlayerHudTutorial::PanelsDue(c.isGate, c.gateShown, c.raceShown), c.panels);
  }
}

}  // namespace
}  // namespace frostwake
