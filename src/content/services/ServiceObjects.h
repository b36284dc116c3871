#pragma once
// The services that live for the whole run, made by the first scene: the player-account service
// with the game's achievements, sharing, and the remote data loader.
namespace frostwake {

void BuildServiceObjects();

}  // namespace frostwake
