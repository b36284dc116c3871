/*
 * Switches the stored control setting to touch at scene start unless both tutorial flags are
 * already set.
 */
#include "game/race/ForceJoystick.h"

#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {

void ForceJoystick::Start() {
  if (RaceSchedule::isTutorialRaceShown() && RaceSchedule::isTutorialGateShown()) return;
  if (VoStatBool* stat = VoStats::Instance()->GetBoolStat("IsTouch")) stat->SetStat(true, true);
}

}  // namespace frostwake
