#pragma once
// The pre-race screen ("PreRace"): the coming race's number, kind, laps or gates and track, a picture
// of the track, and the Next and Hub buttons.
namespace fw {
class GameObject;
}

namespace frostwake::screens {

// Builds the scene into the running world; returns its root, "PreRace".
fw::GameObject* BuildPreRaceScene();

}  // namespace frostwake::screens
