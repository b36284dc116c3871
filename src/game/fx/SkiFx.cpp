/*
 * Plays a racer's effects and sounds in answer to events. Awake listens to the Ski on the same
 * object, Start to the race, and OnSetVehicle to the racer itself; it also sets mIsPlayer, on
 * which the later handlers branch, so it has to come before the race starts. FetchEffect gets
 * particle objects through the Fx hub. At the player's death OnDeath prepares the effects and
 * subscribes OnVehicleTransformUpdated, which fires them one by one using the timer mT and flags
 * that let each happen once.
 */
#include "game/fx/SkiFx.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Game.h"
#include "game/core/VoSound.h"
#include "game/fx/Fx.h"
#include "game/fx/Ski.h"
#include "game/fx/SkiEngineSound.h"
#include "game/player/Player.h"
#include "game/util/VoMathFx.h"
#include "game/util/VoPoolInstance.h"
#include "game/util/VoUtil.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {

// Racers made one after another hear different engine start delays, the same in every run.
uint32_t sNextSeed = 1;

VoSound* Sound() { return VoSound::sInstance; }

}  // namespace

void SkiFx::Awake() {
  // Each racer takes the next seed, so its random sequence depends only on the order of creation.
  mRandom.seed(sNextSeed++);
  mSki = GetComponent<Ski>();
  if (mSki) {
    mSki->HandleSetVehicle.Add(this, &SkiFx::OnSetVehicle);
    mSki->HandleVisLoaded.Add(this, &SkiFx::OnVisLoaded);
  }
}

void SkiFx::Start() {
  if (Game* game = Game::Instance()) {
    game->HandleRaceStart.Add(this, &SkiFx::OnRaceStart);
    game->HandleLapsCompleted.Add(this, &SkiFx::OnLapsCompleted);
  }
  MakeEngineSource();
}

float SkiFx::RandomRange(float inMin, float inMax) {
  return std::uniform_real_distribution<float>(inMin, inMax)(mRandom);
}

// Every racer has its own engine: a copy of the scene's "Engine" source riding on the ski.
void SkiFx::MakeEngineSource() {
  if (!Sound()) return;
  mEngineSource = Sound()->CloneSource("Engine", *gameObject());
  // The volume is remembered here because Update scales from it each frame; scaling the current
  // volume instead would shrink it frame after frame.
  if (mEngineSource) mEngineVolume = mEngineSource->volume();
}

// The engine runs faster and louder with speed, so the player hears the rocket working and others pass.
void SkiFx::Update() {
  if (!mEngineSource || !mVehicle || !mEngineSource->isPlaying()) return;
  // The racer answers through the reference; if nothing fills it in, 0 stands and the engine
  // sounds idle.
  float speed = 0.0f;
  mVehicle->RequestSpeed(speed);
  mEngineSource->SetPitch(SkiEngineSound::Pitch(speed));
  // With a source volume of 0.8 and a speed of 150 this sets 0.8 * 0.775 = 0.62.
  mEngineSource->SetVolume(mEngineVolume * SkiEngineSound::Volume(speed));
}

ParticleSystem* SkiFx::FetchEffect(const std::string& inName, GameObject** outObject) {
  GameObject* effect = nullptr;
  if (Fx::sInstance) Fx::sInstance->RequestObject(effect, inName);
  // The caller's pointer is written even when no effect came, so it is null then and need not be
  // preset.
  if (outObject) *outObject = effect;
  if (!effect) return nullptr;
  // The effect is put at the racer before it is switched on, so it does not appear where it was
  // last used.
  effect->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  effect->SetActive(true);
  return effect->GetComponent<ParticleSystem>();
}

void SkiFx::OnSetVehicle(Vehicle* inVehicle) {
  if (!inVehicle) return;
  mVehicle = inVehicle;
  mIsPlayer = inVehicle->GetComponent<Player>() != nullptr;
  inVehicle->HandleDeath.Add(this, &SkiFx::OnDeath);
  inVehicle->HandleRocketBoost.Add(this, &SkiFx::OnRocketBoost);
  // Other racers need only the death and boost handlers; the water, wind, turn and hit effects
  // belong to the player.
  if (!mIsPlayer) return;

  // The level that counts as water lies kOceanDepth below the ocean object: an ocean at height 0
  // gives -5.
  if (GameObject* ocean = GameObject::Find("/Ocean")) mOceanHeight = ocean->transform().position().y - kOceanDepth;
  mWaterPS = FetchEffect("Water");
  mWaterRingPS = FetchEffect("WaterRing");
  GameObject* windLeft = nullptr;
  GameObject* windRight = nullptr;
  mWindLeftPS = FetchEffect("Wind", &windLeft);
  mWindRightPS = FetchEffect("Wind", &windRight);
  // Left and right, above and ahead, streaming past the camera.
  if (windLeft) {
    VoUtil::Parent(*gameObject(), *windLeft);
    windLeft->transform().Translate(Vector3(-15.0f, 10.0f, 20.0f), Space::kSelf);
  }
  if (windRight) {
    VoUtil::Parent(*gameObject(), *windRight);
    windRight->transform().Translate(Vector3(15.0f, 10.0f, 20.0f), Space::kSelf);
  }
  inVehicle->HandleTurn.Add(this, &SkiFx::OnTurn);
  inVehicle->HandleHitVehicle.Add(this, &SkiFx::OnHitVehicle);
  if (Game* game = Game::Instance()) game->HandleStartCountdown.Add(this, &SkiFx::OnStartCountdown);
  if (VoSound* sound = Sound()) {
    sound->Play("Settle", transform().position());
    if (Transform* damage = sound->GetPlacement("Damage")) VoUtil::Parent(*gameObject(), *damage->gameObject());
  }
}

void SkiFx::OnVisLoaded() {
  GameObject* boost = nullptr;
  mBoostPS = FetchEffect("Boost", &boost);
  if (!boost) return;
  // The rocket is part of the skin, which is why the boost effect is fetched here and not in
  // OnSetVehicle. Without a rocket it stays where FetchEffect put it.
  if (Transform* rocket = transform().Find(kRocketPath)) {
    VoUtil::Parent(*rocket->gameObject(), *boost);
    boost->transform().Translate(Vector3::forward() * 0.85f, Space::kSelf);
  }
}

void SkiFx::OnStartCountdown() {
  if (Sound()) Sound()->Play("Rev", transform().position());
}

void SkiFx::OnRaceStart() {
  if (mWindLeftPS) mWindLeftPS->Play();
  if (mWindRightPS) mWindRightPS->Play();
  // The random delay keeps the racers' engine loops from starting in step. When sound is muted at
  // this moment the engine is not started.
  if (mEngineSource && !VoSound::sIsMute) mEngineSource->PlayDelayed(RandomRange(0.01f, 0.5f));
  if (!mIsPlayer) return;
  VoSound* sound = Sound();
  if (!sound) return;
  // These two stay null until the race starts, and for other racers throughout; OnTurn uses the
  // wind one to tell whether there is anything to move.
  mWindSoundTransform = sound->GetPlacement("Wind");
  mScrapeSoundTransform = sound->GetPlacement("Scrape");
  if (mWindSoundTransform) VoUtil::Parent(*gameObject(), *mWindSoundTransform->gameObject());
  sound->Play("Wind", 1.5f);
  if (mScrapeSoundTransform) VoUtil::Parent(*gameObject(), *mScrapeSoundTransform->gameObject());
  sound->Play("Scrape");
}

// The wind and the scrape come from the outside of the turn; the harder the turn, the louder the scrape.
void SkiFx::OnTurn(float inTurn) {
  if (!mWindSoundTransform || std::isnan(inTurn)) return;
  // The x is the negated turn, so a full right turn (1) puts the sounds at -1, on the left.
  const Vector3 side(-inTurn, 1.0f, 0.0f);
  mWindSoundTransform->SetLocalPosition(side);
  if (mScrapeSoundTransform) mScrapeSoundTransform->SetLocalPosition(side);
  if (Sound()) Sound()->SetVolume("Scrape", VoMathFx::Hermite(0.05f, 0.15f, std::fabs(inTurn)));
}

void SkiFx::OnRocketBoost() {
  if (mBoostPS) {
    // Particles left from an earlier boost are cleared, so quick repeats do not pile up.
    mBoostPS->Clear();
    mBoostPS->Emit(kBoostParticleCount);
  }
  VoSound* sound = Sound();
  if (!sound) return;
  if (!mIsPlayer) {
    sound->Play("Boost", transform().position());
    return;
  }
  sound->Play("BoostPlayer", transform().position());
  // The wind is already sounding: only its pitch rises.
  mBoostCount += 1;
  // The count starts at 1 and is raised first, so the first boost gives 2.0 and the second 2.25,
  // up from the 1.5 set at the race start.
  sound->Play("Wind", static_cast<float>(mBoostCount) * 0.25f + 1.5f);
}

void SkiFx::OnHitVehicle(float inSpeed) {
  // A hit at speed 10 gives 0.45; from 20 upwards it stays at 0.65.
  if (Sound()) Sound()->Play("Damage", Mathf::Lerp(0.25f, 0.65f, inSpeed / 20.0f));
}

void SkiFx::OnDeath(Vector3 inVelocity) {
  GameObject* explosion = nullptr;
  mExplosionPS = FetchEffect("Explosion", &explosion);
  // The skin burns out; the wreck takes its place.
  Transform* skin = transform().Find("Vis");
  // A skin not named "Vis" is taken to be the first child.
  if (!skin && transform().childCount() > 0) skin = transform().GetChild(0);
  if (skin) skin->gameObject()->SetActive(false);
  VoSound* sound = Sound();

  if (!mIsPlayer) {
    if (sound) sound->Play("Explosion", transform().position());
    if (explosion) {
      // Another racer's explosion plays at once, moved ahead by one frame of the racer's velocity.
      // Simulating 0.1 seconds first makes it visible from its first frame.
      explosion->transform().SetPosition(transform().position() + inVelocity * Time::deltaTime());
      mExplosionPS->Simulate(0.1f);
      mExplosionPS->Play();
      StartRoutine(ReturnAfter(explosion, kExplosionReturnTime));
    }
    return;
  }

  // For the player the explosion is only fetched so far; mT restarts here and times it and the
  // damage effect.
  mT = 0.0f;
  if ((mSmokePS = FetchEffect("Smoke"))) {
    mSmokePS->Simulate(0.001f);
    mSmokePS->Play();
  }
  mDamagePS = FetchEffect("Damage");
  if (sound) {
    sound->Play("Damage", RandomRange(0.25f, 0.65f));
    sound->Stop("Wind");
    sound->Stop("Scrape");
  }
  if (mEngineSource) mEngineSource->Stop();
  if (mWindLeftPS) mWindLeftPS->Stop();
  if (mWindRightPS) mWindRightPS->Stop();
  // Subscribed only now, so the sequence gets no updates while the player is alive.
  if (mVehicle) mVehicle->HandleTransformUpdated.Add(this, &SkiFx::OnVehicleTransformUpdated);
  mLastPos = transform().position();
}

Routine SkiFx::ReturnAfter(GameObject* inObject, float inSeconds) {
  // The object may be destroyed during the wait, so it is held weakly and looked up again
  // afterwards.
  WeakRef<GameObject> object(inObject);
  co_await Wait(inSeconds);
  if (GameObject* o = object.get())
    if (auto* instance = o->GetComponent<VoPoolInstance>()) instance->ReturnToPool();
}

// The player's death sequence, step by step with the wreck.
void SkiFx::OnVehicleTransformUpdated(Vector3 inPos, Quaternion inRotation) {
  // The effects sit one unit above the wreck along its own up axis, and the water test uses this
  // same point. They are moved on each update, also before they play, so they start in the right
  // place.
  const Vector3 p = inPos + inRotation * Vector3::up();
  for (ParticleSystem* ps : {mDamagePS, mExplosionPS, mSmokePS})
    if (ps) ps->transform().SetPositionAndRotation(p, inRotation);
  VoSound* sound = Sound();

  if (!mIsWaterEmit && mWaterPS && p.y < mOceanHeight) {
    mIsWaterEmit = true;
    const Vector3 surface(p.x, mOceanHeight, p.z);
    const Quaternion up = Quaternion::LookRotation(Vector3::up(), Vector3::forward());
    // Points back along the path of the fall, which needs mLastPos from the previous update; that
    // is why it is overwritten only after the splash.
    const Vector3 back = mLastPos - p;
    const Quaternion facing =
        back.sqrMagnitude() > 1e-8f ? Quaternion::Slerp(up, Quaternion::LookRotation(back), 0.5f) : up;
    mWaterPS->transform().SetPositionAndRotation(surface, facing);
    mWaterPS->Play();
    if (mWaterRingPS) {
      mWaterRingPS->transform().SetPosition(surface);
      mWaterRingPS->transform().Translate(Vector3::up(), Space::kSelf);
      mWaterRingPS->Play();
    }
    if (sound) sound->Play("Splash", p);
    if (mSmokePS) mSmokePS->Stop();
  }

  mLastPos = p;
  mT += Time::deltaTime();

  // The explosion waits for one second or the water, whichever comes first, so a wreck that falls
  // in early splashes and explodes in the same update.
  if (!mIsExplosionEmit && (mT > kExplosionTime || p.y < mOceanHeight)) {
    mIsExplosionEmit = true;
    if (mExplosionPS) {
      mExplosionPS->Simulate(0.0001f);
      mExplosionPS->Play();
    }
    if (sound) sound->Play("Explosion", p);
  }
  // With steps of 0.04 seconds this is first met on the third update, at 0.12.
  if (!mIsDamageEmit && mT > kDamageTime) {
    mIsDamageEmit = true;
    if (mDamagePS) {
      mDamagePS->Simulate(0.001f);
      mDamagePS->Play();
    }
  }
}

void SkiFx::OnLapsCompleted() {
  // Once stopped, the source no longer counts as playing, so Update leaves its pitch and volume
  // alone.
  if (mEngineSource) mEngineSource->Stop();
}

}  // namespace frostwake
