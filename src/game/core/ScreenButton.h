#pragma once
// How every menu screen wires a button: the click sound "Button" at once, the action on the delayed
// click (so the sound is heard before the screen changes). The subscriptions belong to inOwner, so a
// screen torn down within the delay runs nothing.
#include <functional>
#include <string_view>

namespace fw {
class Component;
class GameObject;
}  // namespace fw

namespace frostwake {

// The click sound every button makes.
void PlayButtonSound();

// Wires inButton's VoButtonEvents (false when it has none).
bool WireButton(fw::GameObject* inButton, fw::Component& inOwner, std::function<void()> inAction);

// The button at inPath below inOwner's object, or null (logged as inOwner's class) when there is none.
fw::GameObject* WireScreenButton(fw::Component& inOwner, std::string_view inClassName, std::string_view inPath,
                                 std::function<void()> inAction);

// Shows or hides the object at inPath below inRoot; false when there is none.
bool SetChildActive(fw::GameObject& inRoot, std::string_view inPath, bool inActive);

}  // namespace frostwake
