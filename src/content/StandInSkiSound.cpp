/*
 * Turns one racer's vehicle and race events into sound: an engine loop for each racer, plus wind
 * and scrape loops for the player alone. Bind must come first, since it clones the engine source
 * and subscribes the handlers that do the rest. The race start begins the loops, and from then on
 * Update keeps the engine's pitch and volume in step with the vehicle's speed. Death sets mIsDone,
 * after which turns, boosts and a race start are ignored.
 */
#include "content/StandInSkiSound.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/fx/SkiEngineSound.h"
#include "game/fx/VoSound.h"
#include "game/race/Game.h"
#include "game/util/VoMathFx.h"
#include "game/util/VoUtil.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void StandInSkiSound::Bind(Vehicle* inVehicle, bool inIsPlayer, int inRacer) {
  VoSound* sound = VoSound::sInstance;
  // Without a sound manager nothing is subscribed and mEngine stays empty, so Update returns at
  // once and the racer is silent.
  if (!inVehicle || !sound) return;
  mVehicle = inVehicle;
  mIsPlayer = inIsPlayer;
  mEngine = sound->CloneSource("Engine", *gameObject());
  // The unscaled base: Update multiplies it by a speed factor each frame, and scaling the source's
  // current volume instead would compound.
  if (AudioSource* engine = mEngine.get()) mEngineVolume = engine->volume();
  // Engines start a little apart so ten identical loops do not sound as one; spread by the racer's
  // order, not by the game's random numbers, which the race itself draws on.
  const float spread = inRacer * 0.618034f;
  // Only the fraction of spread counts, so delays run from 0.01 to below 0.5: racer 0 gets 0.01,
  // racer 1 about 0.31, racer 2 about 0.13.
  mEngineDelay = 0.01f + 0.49f * (spread - std::floor(spread));

  mVehicle->HandleRocketBoost.Add(this, &StandInSkiSound::OnRocketBoost);
  mVehicle->HandleDeath.Add(this, &StandInSkiSound::OnDeath);
  if (Game* game = Game::Instance()) {
    game->HandleRaceStart.Add(this, &StandInSkiSound::OnRaceStart);
    game->HandleLapsCompleted.Add(this, &StandInSkiSound::OnLapsCompleted);
    if (mIsPlayer) game->HandleStartCountdown.Add(this, &StandInSkiSound::OnStartCountdown);
  }
  if (mIsPlayer) {
    mVehicle->HandleTurn.Add(this, &StandInSkiSound::OnTurn);
    sound->Play("Settle", transform().position());
    // Landing hard and the rocket cooling are heard from the player's own ski.
    Attach("Damage");
    Attach("Cooldown");
  }
}

void StandInSkiSound::OnStartCountdown() {
  if (VoSound* sound = VoSound::sInstance) sound->Play("Rev", transform().position());
}

void StandInSkiSound::OnRaceStart() {
  if (mIsDone) return;
  if (AudioSource* engine = mEngine.get(); engine && !VoSound::sIsMute) engine->PlayDelayed(mEngineDelay);
  VoSound* sound = VoSound::sInstance;
  if (!mIsPlayer || !sound) return;
  Attach("Wind");
  Attach("Scrape");
  // Must be set before OnTurn, which returns while it is false; the zero turn then centres both
  // loops.
  mIsAttached = true;
  OnTurn(0.0f);
  sound->Play("Wind", 1.5f);
  sound->Play("Scrape");
}

// The scene's source rides on the ski from now on.
void StandInSkiSound::Attach(std::string_view inName) {
  // Needs a live VoSound::sInstance; both callers check for it first.
  if (Transform* placement = VoSound::sInstance->GetPlacement(inName))
    VoUtil::Parent(*gameObject(), *placement->gameObject());
}

void StandInSkiSound::OnTurn(float inTurn) {
  VoSound* sound = VoSound::sInstance;
  if (!mIsAttached || mIsDone || !sound || std::isnan(inTurn)) return;
  const float turn = Mathf::Clamp(inTurn, -1.0f, 1.0f);
  // Heard from the outside of the turn.
  for (const char* name : {"Wind", "Scrape"})
    if (Transform* placement = sound->GetPlacement(name)) placement->SetLocalPosition(Vector3(-turn, 1.0f, 0.0f));
  // The size of the turn sets the scrape, not its side.
  sound->SetVolume("Scrape", VoMathFx::Hermite(0.05f, 0.15f, std::fabs(turn)));
}

void StandInSkiSound::OnRocketBoost() {
  VoSound* sound = VoSound::sInstance;
  if (mIsDone || !sound) return;
  if (!mIsPlayer) {
    sound->Play("Boost", transform().position());
    return;
  }
  sound->Play("BoostPlayer", transform().position());
  // The count starts at 1 and rises before use, so the wind goes from 1.5 at the race start to 2.0
  // on the first boost and 2.25 on the second.
  ++mBoostCount;
  sound->Play("Wind", mBoostCount * 0.25f + 1.5f);
}

void StandInSkiSound::OnDeath(Vector3) {
  VoSound* sound = VoSound::sInstance;
  if (mIsDone) return;
  // Comes before the manager check, so the engine stops and mIsDone is set even when there is no
  // manager.
  StopAll();
  if (!sound) return;
  if (mIsPlayer) {
    sound->Play("Damage", transform().position(), 0.45f);
    sound->Stop("Wind");
    sound->Stop("Scrape");
  } else {
    sound->Play("Explosion", transform().position());
  }
}

void StandInSkiSound::OnLapsCompleted() {
  if (AudioSource* engine = mEngine.get()) engine->Stop();
  if (VoSound* sound = VoSound::sInstance; sound && mIsPlayer && !mIsDone)
    sound->Play("Cooldown", transform().position());
}

void StandInSkiSound::StopAll() {
  mIsDone = true;
  if (AudioSource* engine = mEngine.get()) engine->Stop();
}

void StandInSkiSound::Update() {
  AudioSource* engine = mEngine.get();
  if (!engine || !mVehicle || !engine->isPlaying()) return;
  float speed = 0.0f;
  mVehicle->RequestSpeed(speed);
  engine->SetPitch(SkiEngineSound::Pitch(speed));
  engine->SetVolume(mEngineVolume * SkiEngineSound::Volume(speed));
}

}  // namespace frostwake
