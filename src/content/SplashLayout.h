#pragma once
// The first scene's picture: the game's title on the night-blue backdrop while the game gets ready.
namespace fw {
class GameObject;
}

namespace frostwake {

fw::GameObject* BuildSplashLayout();

}  // namespace frostwake
