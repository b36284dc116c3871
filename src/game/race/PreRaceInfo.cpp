/*
 * Fills the pre-race screen's texts and switches on one track preview, all in Awake. The tutorial
 * flags of RaceSchedule decide what is shown: the gate tutorial first, then the racing tutorial,
 * and the season's current race once both are done.
 */
#include "game/race/PreRaceInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/Text.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

Text* PreRaceInfo::GetText(const std::string& inName) const {
  GameObject* g = gameObject()->FindChild(kTextFolder + inName);
  // Null stands for a missing object as well as one without a Text, and SetText logs either case.
  return g ? g->GetComponent<Text>() : nullptr;
}

void PreRaceInfo::SetText(const std::string& inName, const std::string& inText) const {
  if (Text* t = GetText(inName))
    t->text = inText;
  else
    LogError("PreRaceInfo: no text " + inName);
}

void PreRaceInfo::Awake() {
  const std::string& firstTrack = RaceSchedule::kTrackPresentationName[0];
  if (!RaceSchedule::isTutorialGateShown()) {
    SetText("RaceCount", "Tutorial");
    SetText("RaceType", "Gate Chase");
    SetText("LapCount", "10 Gates");
    SetText("TrackName", firstTrack);
  } else if (!RaceSchedule::isTutorialRaceShown()) {
    SetText("RaceCount", "Tutorial");
    SetText("RaceType", "Racing");
    SetText("LapCount", std::to_string(RaceSchedule::kRaceLengths[0]) + " Laps");
    SetText("TrackName", firstTrack);
  } else {
    // Runs before the season's values are read, so that any change it makes shows in the texts.
    RaceSchedule::CountLoadedRaceAsRun();
    // currentRace counts from 0, so index 4 in a season of 12 reads "Race 5 of 12".
    SetText("RaceCount", "Race " + std::to_string(RaceSchedule::currentRace() + 1) + " of " +
                             std::to_string(RaceSchedule::raceCount()));
    bool gate = RaceSchedule::isCurrentRaceGate();
    SetText("RaceType", gate ? "Gate Chase" : std::to_string(RaceSchedule::kRacerCount) + " Racers");
    SetText("LapCount", gate ? std::to_string(RaceSchedule::currentTrackMaxGates()) + " Gates"
                             : std::to_string(RaceSchedule::raceLength()) + " Laps");
    SetText("TrackName", RaceSchedule::trackPresentationName());
  }
  // The tutorials run on the first track, wherever the season stands.
  bool tutorial = !RaceSchedule::isTutorialGateShown() || !RaceSchedule::isTutorialRaceShown();
  // With only the gate tutorial done, the preview is still the first track, matching the name set
  // above.
  const std::string& track = tutorial ? RaceSchedule::kTrackNames[0] : RaceSchedule::trackName();
  GameObject* preview = gameObject()->FindChild(kTrackFolder + track);
  if (preview)
    preview->SetActive(true);
  else
    LogWarning("PreRaceInfo: no preview of " + track);
}

}  // namespace frostwake
