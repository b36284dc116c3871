/*
 * Keeps one text up to date with either the player's place or the number of gates hit. Both game
 * events feed OnChanged, and mIsRace decides how the number is written. Changes of ground contact
 * go through the same method, using the last number received.
 */
#include "game/hud/PlayerHudPlace.h"

#include <string>

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/hud/PlayerHud.h"
#include "game/player/Player.h"
#include "game/race/GameRace.h"
#include "game/util/VoUtil.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void PlayerHudPlace::Awake() {
  mIsGrounded = true;
  mPlaceText = PlayerHud::FindText(*this, "Canvas/Safe area/Place");
  if (mPlaceText) mPlaceText->text.assign(1, '0');
  World* world = gameObject()->world();
  Player* player = world ? world->FindObjectOfType<Player>() : nullptr;
  // Without a vehicle mIsGrounded stays true, so the place is never replaced by dashes.
  if (Vehicle* vehicle = player ? player->GetComponent<Vehicle>() : nullptr)
    vehicle->HandleIsGrounded.Add(this, &PlayerHudPlace::OnIsGrounded);
  if (Game* game = Game::Instance()) {
    game->HandlePlaceChanged.Add(this, &PlayerHudPlace::OnChanged);
    game->HandleGateCountChanged.Add(this, &PlayerHudPlace::OnChanged);
    game->HandleGateMiss.Add(this, &PlayerHudPlace::OnGateMiss);
  }
}

void PlayerHudPlace::Start() {
  mIsRace = !GameRace::sIsGate;
  // The gate counter across the screen already reads "Gate 3 / 24": the desktop shows the count once.
  if (!mIsRace && !Application::isMobilePlatform() && mPlaceText) mPlaceText->gameObject()->SetActive(false);
}

void PlayerHudPlace::OnChanged(int inPlace) {
  if (mPlaceText) {
    if (mIsRace)
      mPlaceText->text = mIsGrounded ? VoUtil::GetPlaceString(inPlace) : "--";
    else
      mPlaceText->text = std::to_string(inPlace);
  }
  // Stored even while the dashes are up: if the place goes from 3 to 2 in the air, landing shows
  // 2.
  mPlace = inPlace;
}

void PlayerHudPlace::OnIsGrounded(bool inIsGrounded) {
  mIsGrounded = inIsGrounded;
  // Redraws at once, without waiting for the next change of place.
  OnChanged(mPlace);
}

void PlayerHudPlace::OnGateMiss() {
  if (mPlaceText) mPlaceText->color = PlayerHud::sGateMissColor;
}

}  // namespace frostwake
