#pragma once
// What every track scene holds for the race: the race object with its hub and rules, and the
// spawner on the grid.
#include <string>

namespace fw {
class GameObject;
}

namespace frostwake {

// The race object "Race": hub, rules, countdown, placing, sounds, quit and reset keys.
fw::GameObject* BuildRaceObject();
// Makes the object whose children are the grid slots the racers' spawner.
void AttachSpawner(fw::GameObject& inGrid, bool inIsTutorialCheck);
// A whole track scene: the track, its race object and the spawner on its grid. Returns false (the
// track's loader has said why) when the track could not be built.
bool BuildRaceScene(const std::string& inSceneName);
// Registers the six track scenes with BuildRaceScene, unless the scene flow already has.
void RegisterRaceScenes();

}  // namespace frostwake
