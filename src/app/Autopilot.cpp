#include "app/Autopilot.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void Autopilot::Update() {
  if (!mVehicle) {
    // Looked up once per race: the player's racer lives as long as its scene.
    World* world = gameObject()->world();
    Player* player = world ? world->FindObjectOfType<Player>() : nullptr;
    if (player) {
      mVehicle.Reset(player->GetComponent<Vehicle>());
      mFollower = LineFollower{};  // a new race: forget the last one's line
      mIsTouching = false;
    }
  }
  Vehicle* vehicle = mVehicle.get();
  if (!vehicle || !vehicle->gameObject()->activeInHierarchy()) {
    Input::scripted().ClearAxis();
    return;
  }
  float turn = mFollower.Steer(*vehicle);
  InputDevice& device = Input::scripted();
  device.SetAxis(turn);
  if (!Application::isMobilePlatform()) return;
  // On phones the turn goes in as the player's thumb or tilt would bring it.
  PlayerInput* input = vehicle->GetComponent<PlayerInput>();
  Player* player = vehicle->GetComponent<Player>();
  if (!input || !player) return;
  if (input->mIsTouchInput) {
    if (!mIsTouching) {
      player->FireIsTouching(true);
      mIsTouching = true;
    }
    player->FireTouchInput(turn);
  } else {
    device.acceleration.x = turn / Mathf::Max(input->mTiltSensitivity, 0.01f);
  }
}

void Autopilot::OnDisable() { Input::scripted().ClearAxis(); }

}  // namespace frostwake
