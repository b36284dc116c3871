/*
 * Checks that starting a race with ForceJoystick turns the IsTouch stat back on until both
 * tutorials have been shown. The helper sets the two flags, switches the stat off, starts the
 * component with one frame and reads the stat again; the second test looks at the stored
 * preference.
 */
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/persistence/VoStatBool.h"
#include "game/persistence/VoStats.h"
#include "game/race/ForceJoystick.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

class ForceJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::TimeControl::Reset();
    fw::Prefs::Reset();
    fw::Resources::Clear();
    fw::World::SetCurrent(&world);
    fw::Resources::AddTemplate("Stats/IsTouch", [](fw::GameObject& root) {
      auto* b = root.AddComponent<VoStatBool>();
      b->mKey = "IsTouch";
      b->mInitialBool = true;
    });
  }
  void TearDown() override {
    // Objects go while their world is still the current one.
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    fw::Resources::Clear();
    fw::Prefs::Reset();
  }
  // Tilt chosen, then a track scene with ForceJoystick starts.
  bool IsTouchAfterRaceStart(bool gateShown, bool raceShown) {
    RaceSchedule::SetIsTutorialGateShown(gateShown);
    RaceSchedule::SetIsTutorialRaceShown(raceShown);
    // The stat starts out true, so it is switched off first; a true result can then only come from
    // the component.
    VoStats::Instance()->GetBoolStat("IsTouch")->SetStat(false, true);
    fw::GameObject::Create("Race")->AddComponent<ForceJoystick>();
    loop.Frame(1.0f / 30.0f);
    return VoStats::Instance()->GetBoolStat("IsTouch")->value();
  }

  fw::World world;
  fw::GameLoop loop{world};
};

TEST_F(ForceJoystickTest, TouchControlIsForcedUntilBothTutorialsHaveBeenShown) {
  struct Case {
    bool gateShown, raceShown, isTouch;
  };
  // Components of earlier cases stay in the world, yet the last case expects false, so the forcing
  // must happen at the start and not in every frame.
  for (Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "gate " << c.gateShown << " race " << c.raceShown);
    EXPECT_EQ(IsTouchAfterRaceStart(c.gateShown, c.raceShown), c.isTouch);
  }
}

TEST_F(ForceJoystickTest, TheForcedChoiceIsStored) {
  IsTouchAfterRaceStart(false, false);
  EXPECT_EQ(fw::Prefs::GetInt("IsTouch", 0), 1);
}

}  // namespace
}  // namespace frostwake
