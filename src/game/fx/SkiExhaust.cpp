/*
 * Animates a flame by sliding its texture offset between -1 (hidden) and 0 (fully out). The Ski's
 * events tell whether the racer is the player and when the skin's flame can be mounted; the race's
 * events then start EngineOn or EngineOff. Both routines write the same offset, so they share
 * mRoutine and one is stopped before the other starts.
 */
#include "game/fx/SkiExhaust.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Game.h"
#include "game/core/VoSound.h"
#include "game/fx/Ski.h"
#include "game/player/Player.h"
#include "game/util/VoUtil.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

void SkiExhaust::Awake() {
  if (auto* ski = GetComponent<Ski>()) {
    ski->HandleSetVehicle.Add(this, &SkiExhaust::OnSetVehicle);
    ski->HandleVisLoaded.Add(this, &SkiExhaust::OnVisLoaded);
  }
}

void SkiExhaust::Start() {
  if (Game* game = Game::Instance()) {
    game->HandleRaceStart.Add(this, &SkiExhaust::OnRaceStart);
    game->HandleLapsCompleted.Add(this, &SkiExhaust::OnLapsCompleted);
  }
}

void SkiExhaust::OnSetVehicle(Vehicle* inVehicle) {
  mIsPlayer = inVehicle && inVehicle->GetComponent<Player>();
  // Only the player's racer carries the "Cooldown" sound with it, since that is the one
  // OnLapsCompleted plays.
  if (!mIsPlayer || !VoSound::sInstance) return;
  if (Transform* cooldown = VoSound::sInstance->GetPlacement("Cooldown"))
    VoUtil::Parent(*gameObject(), *cooldown->gameObject());
}

void SkiExhaust::OnVisLoaded() {
  Transform* flame = transform().Find(kFlamePath);
  // A skin without a flame leaves mFlame null and mRenderer empty; the routines then still run but
  // change nothing.
  if (!flame) return;
  mFlame = flame->gameObject();
  if (Transform* rocket = transform().Find(kRocketPath)) {
    VoUtil::Parent(*rocket->gameObject(), *mFlame);
    // The shift comes after the mounting and goes along the flame's own forward axis, out to the
    // nozzle.
    flame->Translate(Vector3::forward() * kNozzleOffset, Space::kSelf);
  }
  mRenderer.Reset(mFlame->GetComponent<MeshRenderer>());
  mFlame->SetActive(false);
}

void SkiExhaust::SetOffsetY(float inY) {
  MeshRenderer* renderer = mRenderer.get();
  // The material is asked for at each call and not kept, so the offset goes to the one the
  // renderer uses now.
  Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  Vector2 offset = material->mainTextureOffset();
  // The routines overshoot on their last frame, and this clamp ends them exactly: with t at 0.15
  // of 0.125 seconds EngineOn asks for 0.2 and gets 0.
  offset.y = Mathf::Clamp(inY, -1.0f, 0.0f);
  material->SetMainTextureOffset(offset);
}

void SkiExhaust::OnRaceStart() {
  StopRoutine(mRoutine);
  mRoutine = StartRoutine(EngineOn());
}

void SkiExhaust::OnLapsCompleted() {
  // If the flame is still sliding out, that routine must end first, or both would set the offset
  // in the same frames.
  StopRoutine(mRoutine);
  mRoutine = StartRoutine(EngineOff());
  if (mIsPlayer && VoSound::sInstance) VoSound::sInstance->Play("Cooldown", transform().position());
}

// The flame's texture slides out of the nozzle.
Routine SkiExhaust::EngineOn() {
  if (mFlame) mFlame->SetActive(true);
  SetOffsetY(-1.0f);
  float t = 0.0f;
  while (t < kOnTime) {
    co_await NextFrame();
    t += Time::deltaTime();
    SetOffsetY(Mathf::LerpUnclamped(-1.0f, 0.0f, t / kOnTime));
  }
}

Routine SkiExhaust::EngineOff() {
  float t = 0.0f;
  while (t < kOffTime) {
    co_await NextFrame();
    t += Time::deltaTime();
    SetOffsetY(Mathf::LerpUnclamped(0.0f, -1.0f, t / kOffTime));
  }
  // The flame is switched off only after the slide, so that it is seen to shrink instead of
  // vanishing.
  if (mFlame) mFlame->SetActive(false);
}

}  // namespace frostwake
