#pragma once
// The hub scene "Hub": the player's ski turning on its stand over a night-blue backdrop, the paint
// row under it, the menu buttons and the options panel (touch and tilt on the phones, sound and
// display on the desktop).
namespace fw {
class GameObject;
}

namespace frostwake {

// Builds the scene's objects; returns its root "Hub", which carries the hub's components.
fw::GameObject* BuildHubScene();

}  // namespace frostwake
