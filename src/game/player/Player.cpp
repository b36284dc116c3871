/*
 * Awake does all the work in one pass, components first, then camera, then HUD, so both come up
 * for a racer that already carries its player components.
 */
#include "game/player/Player.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerDeath.h"
#include "game/player/PlayerGate.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerLaps.h"
#include "game/player/PlayerRocket.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDamage.h"

namespace frostwake {
using namespace fw;

void Player::Awake() {
  // Hard landings sound only on the player's racer; the damage sits below the player, so it is told.
  if (auto* damage = GetComponent<VehicleDamage>()) damage->mIsPlayer = true;
  gameObject()->AddComponent<PlayerInput>();
  gameObject()->AddComponent<PlayerRocket>();
  gameObject()->AddComponent<PlayerLaps>();
  gameObject()->AddComponent<PlayerDeath>();
  gameObject()->AddComponent<PlayerGate>();
  if (Template* camera = Resources::Load(kCameraPath)) {
    mCamera = Resources::Instantiate(camera);
    // The fade and the shake subscribe to the hub's event in their Awake, and the racer is
    // announced only once here, so the rig has to exist before this call.
    if (auto* hub = mCamera->GetComponent<PlayerCamera>()) hub->FireSetVehicle(GetComponent<Vehicle>());
  }
  if (Template* hud = Resources::Load(kHudPath)) mHud = Resources::Instantiate(hud);
}

}  // namespace frostwake
