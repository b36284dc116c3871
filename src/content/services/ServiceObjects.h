#pragma once
// The services that live for the whole run, made by the first scene: the player-account service
// with the game's achievements, sharing, the remote data loader, the service's icon and the
// (idle) local network test.
namespace frostwake {

void BuildServiceObjects();

}  // namespace frostwake
