/*
 * Stores one acceleration vector per reading and then raises it to the listeners, from the
 * accelerometer or, in the editor, from the pointer position.
 */
#include "game/player/VoInputTilt.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"

namespace frostwake {
using namespace fw;

void VoInputTilt::Update() { Read(); }

void VoInputTilt::Read() {
  if (Application::isEditor()) {
    Vector2 p = Input::mousePosition();
    float u = Mathf::Clamp01(p.x / static_cast<float>(Mathf::Max(1, Screen::width())));
    float v = Mathf::Clamp01(p.y / static_cast<float>(Mathf::Max(1, Screen::height())));
    mNormalizedMouse = Vector2(u, v);
    // The screen centre gives (0, 0, 0), and u = v = 1 gives (1, 1, -1).
    mAcceleration = Vector3(2.0f * u - 1.0f, 2.0f * v - 1.0f, 1.0f - 2.0f * v);
  } else {
    mAcceleration = Input::acceleration();
  }
  HandleAcceleration.Raise(mAcceleration);
}

}  // namespace frostwake
