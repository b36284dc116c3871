#include "game/fx/SprayEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/render/PointBuffer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/fx/VoWaterParticleRenderer.h"
#include "game/fx/sph/VoSphPlayer.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {

// The two sheets of the wake leave the ski this far either side of straight back.
constexpr float kWakeSpreadDegrees = 28.0f;
// Where the wake leaves the ski, behind its centre.
constexpr float kWakeBehind = 0.9f;
// How far a wake drop drifts sideways, against how far it has flown back.
constexpr float kWakeFan = 0.7f;

// A fixed value in [0, 1] per drop index (a hash, so it is the same every frame).
float FanOffset(size_t inIndex) {
  uint32_t h = static_cast<uint32_t>(inIndex) * 2654435761u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// The ski's underside, below the racer's centre.
constexpr float kWakeBelow = 0.35f;
// Crossing the sea's surface downwards at this speed or faster is a splash.
constexpr float kSplashFallSpeed = 2.0f;

VoSphPlayer* MakePlayer(GameObject& inParent, const char* inName, const char* inDir) {
  GameObject* object = GameObject::Create(inName, &inParent);
  auto* player = object->AddComponent<VoSphPlayer>();
  player->mDir = inDir;
  return player;
}

}  // namespace

SprayEffects::SprayEffects() : mPoints(std::make_unique<PointBuffer>()) {}

SprayEffects::~SprayEffects() = default;

void SprayEffects::Start() {
  if (GameObject* sea = GameObject::Find("/Ocean")) {
    mSeaHeight = sea->transform().position().y;
    mHasSea = true;
  }
  GameObject* spray = GameObject::Create("Spray", gameObject());
  mRenderer = spray->AddComponent<VoWaterParticleRenderer>();
  mRenderer->Init(mPoints.get(), 0);
  for (int i = 0; i < kMaxSplashes; ++i)
    mSplashes.push_back({MakePlayer(*spray, ("Splash" + std::to_string(i)).c_str(), kSplashDir), {}, 0});
  mWake.player = MakePlayer(*spray, "Wake", kWakeDir);
  if (Game* game = Game::Instance()) {
    game->HandleRacersSpawned.Add(this, &SprayEffects::WatchRacers);
    game->HandlePlayerCrashPos.Add(this, &SprayEffects::OnCrash);
  }
}

void SprayEffects::WatchRacers() {
  if (mWatching || !gameObject()->world()) return;
  // Creation order: the same racers in the same order every run. None yet: look again next frame.
  const std::vector<Vehicle*> vehicles = gameObject()->world()->FindObjectsOfType<Vehicle>();
  if (vehicles.empty()) return;
  mWatching = true;
  for (Vehicle* vehicle : vehicles) {
    const size_t index = mRacers.size();
    Racer racer;
    racer.vehicle = vehicle;
    racer.isPlayer = vehicle->GetComponent<Player>() != nullptr;
    mRacers.push_back(racer);
    if (racer.isPlayer)
      vehicle->HandleIsGrounded.Add(this,
                                    [this, index](bool inIsGrounded) { mRacers[index].isGrounded = inIsGrounded; });
  }
}

void SprayEffects::OnCrash(Vector3 inPosition) {
  if (mHasSea && inPosition.y < mSeaHeight + kCrashSplashHeight) Splash({inPosition.x, mSeaHeight, inPosition.z});
}

void SprayEffects::Splash(Vector3 inPosition) {
  if (mSplashes.empty()) return;
  Effect* slot = &mSplashes.front();
  for (Effect& e : mSplashes) {
    if (!e.player->mIsPlaying) {
      slot = &e;
      break;
    }
    if (e.order < slot->order) slot = &e;
  }
  slot->origin = inPosition;
  slot->order = ++mStarted;
  slot->player->mBakeIndex = 0;
  slot->player->mT = 0;
  slot->player->mIsPlaying = true;
  slot->player->Step();  // the first frame at once, not a tenth later
  slot->firstFrame = slot->player->framesShown();
}

int SprayEffects::activeSplashes() const {
  return static_cast<int>(
      std::count_if(mSplashes.begin(), mSplashes.end(), [](const Effect& e) { return e.player->mIsPlaying; }));
}

bool SprayEffects::isWakePlaying() const { return mWake.player && mWake.player->mIsPlaying; }

void SprayEffects::LateUpdate() {
  if (!mHasSea) return;
  if (!mWatching) WatchRacers();
  UpdateRacers();
  // A splash plays once: it is over when the player has gone round to its first frame again.
  for (Effect& e : mSplashes)
    if (e.player->mIsPlaying && e.player->mBakeIndex == 1 && e.player->framesShown() > e.firstFrame)
      e.player->mIsPlaying = false;
  // With nobody looking (headless) nothing draws them: they wait until someone asks.
  if (Viewing::active())
    Gather();
  else
    mPointsStale = true;
}

const PointBuffer& SprayEffects::points() const {
  // Made when asked, from the racers and effects as they stand: between frames, as the frame left them.
  if (mPointsStale) const_cast<SprayEffects*>(this)->Gather();
  return *mPoints;
}

void SprayEffects::UpdateRacers() {
  const float dt = Time::deltaTime();
  bool wake = false;
  for (Racer& r : mRacers) {
    // Where the racer is now, after this frame's physics: the camera follows the same place.
    Vehicle* vehicle = r.vehicle.get();
    if (!vehicle) continue;
    r.position = vehicle->transform().position();
    r.rotation = vehicle->transform().rotation();
    if (!r.hasPosition) r.lastPosition = r.position;
    r.hasPosition = true;
    const Vector3 velocity = dt > 0 ? (r.position - r.lastPosition) / dt : Vector3{};
    const bool overSea = r.position.y > mSeaHeight;
    if (r.wasOverSea && !overSea && velocity.y < -kSplashFallSpeed) Splash({r.position.x, mSeaHeight, r.position.z});
    r.wasOverSea = overSea;
    if (r.isPlayer) {
      const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
      const float height = r.position.y - mSeaHeight;
      const bool onSea = height > -0.5f && height < kWakeHeight;
      if ((r.isGrounded || onSea) && speed > kWakeSpeed) {
        wake = true;
        const Vector3 forward = r.rotation * Vector3(0, 0, 1);
        const Vector3 up = onSea ? Vector3(0, 1, 0) : r.rotation * Vector3(0, 1, 0);
        mWake.origin = r.position - forward * kWakeBehind - up * kWakeBelow;
        if (onSea) mWake.origin.y = mSeaHeight;
        mWakeUp = up;
        mWakeBack = forward * -1.0f;
      }
    }
    r.lastPosition = r.position;
  }
  if (wake && !mWake.player->mIsPlaying) {
    mWake.player->mIsPlaying = true;
    mWake.player->Step();
  }
  if (!wake) mWake.player->mIsPlaying = false;
}

void SprayEffects::Gather() {
  mPointsStale = false;
  mScratch.clear();
  // A splash is a sheet turned to the camera, so it reads as a crown from every side.
  Vector3 across{1, 0, 0};
  if (Camera* camera = Camera::main()) {
    Vector3 right = camera->transform().right();
    right.y = 0;
    if (right.magnitude() > 1e-3f) across = right.normalized();
  }
  const Vector3 up{0, 1, 0};
  for (const Effect& e : mSplashes) {
    if (!e.player->mIsPlaying) continue;
    for (const Vector3& p : e.player->mParticlePositions)
      mScratch.push_back(e.origin + across * (p.x * kSplashScale) + up * (p.y * kSplashScale));
  }
  if (mWake.player->mIsPlaying) {
    // Two sheets, a V opening behind the ski, standing on the surface it rides.
    const Vector3 back = (mWakeBack - mWakeUp * Vector3::Dot(mWakeBack, mWakeUp)).normalized();
    const Vector3 sideways = Vector3::Cross(mWakeUp, back).normalized();
    for (float side : {-1.0f, 1.0f}) {
      const Vector3 sheet = Quaternion::AngleAxis(side * kWakeSpreadDegrees, mWakeUp) * back;
      const std::vector<Vector3>& drops = mWake.player->mParticlePositions;
      for (size_t i = 0; i < drops.size(); ++i) {
        const Vector3& p = drops[i];
        // Each drop keeps its own sideways drift, growing with its distance from the ski, so the
        // sheet fans out into a spray rather than a ribbon.
        const float drift = (FanOffset(i) - 0.5f) * kWakeFan * p.x;
        mScratch.push_back(mWake.origin + sheet * (p.x * kWakeScale) + sideways * (drift * kWakeScale) +
                           mWakeUp * (p.y * kWakeScale));
      }
    }
  }
  mPoints->Set(mScratch);
  mRenderer->Init(mPoints.get(), mPoints->size());
}

}  // namespace frostwake
