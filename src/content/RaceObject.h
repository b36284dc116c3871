#pragma once
// What every track scene holds for the race: the race object with its hub and rules, and the
// spawner on the grid.
namespace fw {
class GameObject;
}

namespace frostwake {

// The race object "Race": hub, rules, countdown, placing, sounds, quit and reset keys.
fw::GameObject* BuildRaceObject();
// Makes the object whose children are the grid slots the racers' spawner.
void AttachSpawner(fw::GameObject& inGrid, bool inIsTutorialCheck);

}  // namespace frostwake
