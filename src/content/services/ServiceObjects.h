#pragma once
// The services that live for the whole run, made by the first scene: the player-account service
// with the game's achievements, sharing, the remote data loader, the service's icon and the
// (idle) local network test.
namespace fw {
class GameObject;
}

namespace frostwake {

void BuildServiceObjects();
// The local network test's hub with its server and client, idle until started; returns its object.
fw::GameObject* BuildNetworkTestObject();

}  // namespace frostwake
