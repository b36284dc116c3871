#include "app/Autopilot.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void Autopilot::Update() {
  World* world = gameObject()->world();
  Player* player = world ? world->FindObjectOfType<Player>() : nullptr;
  Vehicle* vehicle = player ? player->GetComponent<Vehicle>() : nullptr;
  if (!vehicle) {
    Input::scripted().ClearAxis();
    mRacer = nullptr;
    return;
  }
  if (vehicle != mRacer) {
    mFollower = LineFollower{};  // a new race: forget the last one's line
    mRacer = vehicle;
  }
  Input::scripted().SetAxis(mFollower.Steer(*vehicle));
}

void Autopilot::OnDisable() { Input::scripted().ClearAxis(); }

}  // namespace frostwake
