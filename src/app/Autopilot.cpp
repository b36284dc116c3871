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
  if (!mVehicle) {
    // Looked up once per race: the player's racer lives as long as its scene.
    World* world = gameObject()->world();
    Player* player = world ? world->FindObjectOfType<Player>() : nullptr;
    if (player) {
      mVehicle.Reset(player->GetComponent<Vehicle>());
      mFollower = LineFollower{};  // a new race: forget the last one's line
    }
  }
  Vehicle* vehicle = mVehicle.get();
  if (!vehicle || !vehicle->gameObject()->activeInHierarchy()) {
    Input::scripted().ClearAxis();
    return;
  }
  Input::scripted().SetAxis(mFollower.Steer(*vehicle));
}

void Autopilot::OnDisable() { Input::scripted().ClearAxis(); }

}  // namespace frostwake
