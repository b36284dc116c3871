/*
 * Gives a racer its visible body and keeps it in step with the vehicle through events. Start finds
 * the loader that made this object and hands its vehicle to Bind, which builds and paints the
 * skin, looks up the parts the handlers switch on and off, subscribes them and finally binds the
 * sound. After that the vehicle's events drive pose, flame, puff and shadow, while Update only
 * flickers the flame. The static sIndex is shared by all visuals and deals paint slots to the
 * computer racers in the order they bind.
 */
#include "content/StandInSkiVis.h"

#include <array>
#include <cmath>
#include <string>

#include "content/SkiVisTemplates.h"
#include "content/StandInSkiSound.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/frontend/SkiMaterials.h"
#include "game/fx/Ski.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/player/Player.h"
#include "game/race/Game.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVisLoader.h"

namespace frostwake {
using namespace fw;

namespace {

// -1 for a stored name that is no paint, so a broken store falls back to the dealt order below.
int StoredPaint(int inRacer) {
  // All racers share one default name, so two that fall back on it count as duplicates in
  // PaintIndexFor.
  return SkiMaterials::IndexOf(
      VoMathEncryption::GetString(SkiMaterials::RacerKey(inRacer), SkiMaterials::kDefaultName));
}

void PaintAll(Transform& inRoot, Material* inMaterial) {
  if (auto* renderer = inRoot.gameObject()->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(inMaterial);
  for (Transform* child : inRoot.children()) PaintAll(*child, inMaterial);
}

}  // namespace

// The stored paints are used only if all are valid and no two match; one bad entry switches every
// racer to the dealt order, so the racers never mix the two schemes.
int StandInSkiVis::PaintIndexFor(int inRacer) {
  std::array<int, SkiPaints::kCount> stored{};
  std::array<bool, SkiPaints::kCount> seen{};
  bool apart = true;
  for (int r = 0; r < SkiPaints::kCount; ++r) {
    stored[r] = StoredPaint(r);
    // The negative test must come first, as it keeps -1 from being used as an index into seen.
    if (stored[r] < 0 || seen[stored[r]]) apart = false;
    if (stored[r] >= 0) seen[stored[r]] = true;
  }
  const int racer = Mathf::Clamp(inRacer, 0, SkiPaints::kCount - 1);
  if (apart) return stored[racer];
  const int player = stored[0] < 0 ? 0 : stored[0];
  if (racer == 0) return player;
  // The nine other paints in table order, skipping the player's.
  return racer - 1 < player ? racer - 1 : racer;
}

void StandInSkiVis::Start() {
  // The loader that made this object names the racer.
  if (World* world = World::Current()) {
    for (VehicleVisLoader* loader : world->FindObjectsOfType<VehicleVisLoader>()) {
      if (loader->visual() != gameObject()) continue;
      Bind(loader->GetComponent<Vehicle>(), loader->GetComponent<Player>() != nullptr);
      break;
    }
  }
}

void StandInSkiVis::Bind(Vehicle* inVehicle, bool inIsPlayer) {
  if (!inVehicle) return;
  mVehicle = inVehicle;
  // Read before sIndex++ below, so the sound gets the same slot number as the paint.
  const int racerOrder = inIsPlayer ? 0 : sIndex;
  // As a root object it is posed by OnTransformUpdated alone; under a moving parent the eased
  // rotation would also pick up the parent's turning.
  transform().SetParent(nullptr, true);

  if (Template* skin = Resources::Load("Ski/Vis")) {
    mSkin = Resources::Instantiate(skin, gameObject());
    mSkin->SetName("Vis");
    mSkin->transform().SetLocalPosition(Vector3::zero());
    mSkin->transform().SetLocalRotation(Quaternion::identity());
    mSkin->transform().Translate(Vector3::up() * kSkinLift, Space::kSelf);
  }
  if (mSkin) {
    // The player is always slot 0 and leaves sIndex alone, so the computer racers get 1, 2, 3 and
    // so on wherever the player comes in the binding order.
    mPaintIndex = inIsPlayer ? PaintIndexFor(0) : PaintIndexFor(sIndex++);
    if (Transform* ski = mSkin->transform().Find("Ski"))
      if (Material* material = SkiMaterials::GetBodyMat(mPaintIndex)) {
        PaintAll(*ski, material);
        if (auto* hub = GetComponent<Ski>()) hub->FireMaterialSet(material);
      }
    if (Transform* shadow = mSkin->transform().Find("Shadow")) mShadow = shadow->gameObject();
    // Looked up before the flame and the puff, which both hang from the rocket when the skin has
    // one.
    if (Transform* rocket = mSkin->transform().Find("Ski/Body/Rocket")) mRocket = rocket->gameObject();
    if (Transform* flame = mSkin->transform().Find("Exhaust")) {
      mFlame = flame->gameObject();
      if (mRocket) {
        mFlame->transform().SetParent(&mRocket->transform(), false);
        mFlame->transform().SetLocalPosition(Vector3::forward() * kFlameOffset);
        mFlame->transform().SetLocalRotation(Quaternion::identity());
      }
      mFlame->SetActive(false);
    }
  }
  if (Transform* puff = transform().Find("BoostPuff")) {
    mPuff = puff->gameObject()->GetComponent<ParticleSystem>();
    if (mRocket) {
      puff->SetParent(&mRocket->transform(), false);
      puff->SetLocalPosition(Vector3::forward() * 0.85f);
      puff->SetLocalRotation(Quaternion::identity());
    }
  }

  mVehicle->HandleTransformUpdated.Add(this, &StandInSkiVis::OnTransformUpdated);
  mVehicle->HandleTurn.Add(this, &StandInSkiVis::OnTurn);
  mVehicle->HandleSetThrust.Add(this, &StandInSkiVis::OnSetThrust);
  mVehicle->HandleRocketBoost.Add(this, &StandInSkiVis::OnRocketBoost);
  mVehicle->HandleIsGrounded.Add(this, &StandInSkiVis::OnIsGrounded);
  mVehicle->HandleDeath.Add(this, &StandInSkiVis::OnDeath);
  if (Game* game = Game::Instance()) game->HandleLapsCompleted.Add(this, &StandInSkiVis::OnLapsCompleted);
  // Takes the vehicle's pose at once; otherwise the first updates would swing the skin round from
  // its old rotation.
  transform().SetPositionAndRotation(mVehicle->transform().position(), mVehicle->transform().rotation());
  if (auto* sound = GetComponent<StandInSkiSound>()) sound->Bind(mVehicle, inIsPlayer, racerOrder);
}

void StandInSkiVis::OnTransformUpdated(Vector3 inPos, Quaternion inRotation) {
  if (mIsDead) return;
  const Quaternion from = transform().rotation();
  // Multiplying on the right yaws about the racer's own up axis, not the world's: a turn of 0.5
  // adds 17.5 degrees.
  const Quaternion lean = inRotation * Quaternion::AngleAxis(mTurn * kMaxTurnAngle, Vector3::up());
  transform().SetPosition(inPos);
  // Position follows exactly while rotation eases: a frame of 1/60 s closes a third of the
  // remaining angle.
  transform().SetRotation(Quaternion::Slerp(from, lean, Time::deltaTime() * kRotationSpeed));
}

void StandInSkiVis::OnTurn(float inTurn) {
  // A NaN has to be dropped here: each new rotation is blended from the last one, so a single bad
  // value could stay in the pose for good.
  if (mIsDead || std::isnan(inTurn)) return;
  mTurn = Mathf::Clamp(inTurn, -1.0f, 1.0f);
}

void StandInSkiVis::OnSetThrust(float inThrust) { SetFlame(inThrust > 0.0f); }

void StandInSkiVis::OnRocketBoost() {
  if (mPuff && !mIsDead) mPuff->Emit(10);
}

void StandInSkiVis::OnIsGrounded(bool inIsGrounded) {
  if (mShadow) mShadow->SetActive(inIsGrounded);
}

void StandInSkiVis::OnDeath(Vector3) {
  // Set before SetFlame and never cleared, so a later thrust event cannot relight the flame.
  mIsDead = true;
  SetFlame(false);
  if (mSkin) mSkin->SetActive(false);
}

void StandInSkiVis::OnLapsCompleted() { SetFlame(false); }

void StandInSkiVis::SetFlame(bool inIsOn) {
  mIsFlameOn = inIsOn && !mIsDead;
  if (mFlame) mFlame->SetActive(mIsFlameOn);
}

void StandInSkiVis::Update() {
  // A flicker from the frame count, never from the game's random source.
  if (mFlame && mIsFlameOn) {
    // Runs from 0 to 1 over seven frames and then jumps back, so the flame's length scale goes
    // from 0.8 to 1.2, with 1.0 at remainder 3.
    const float f = static_cast<float>(Time::frameCount() % 7) / 6.0f;
    mFlame->transform().SetLocalScale(Vector3(1.0f, 1.0f, 0.8f + 0.4f * f));
  }
}

// Each visual writes the same value, so the order they go in does not matter, but the next race's
// visuals must bind after the last of these is gone or slots would be dealt twice.
void StandInSkiVis::OnDestroy() { sIndex = 1; }

}  // namespace frostwake
