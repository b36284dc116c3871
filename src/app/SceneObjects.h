#pragma once
// Widgets by their object paths below a scene's root object, as the screens themselves find them.
#include <string_view>

namespace fw {
class GameObject;
}

namespace frostwake {

// The object at inPath below the live root object named inRoot (a scene's first root carries the
// scene's name), active or not; null when either is missing.
fw::GameObject* SceneObject(std::string_view inRoot, std::string_view inPath);

}  // namespace frostwake
