#include "app/Autopilot.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

const Transform* Autopilot::NextGateAhead(const Transform& inRacer) {
  World* world = World::Current();
  if (!world) return nullptr;
  const Transform* best = nullptr;
  float bestAhead = kGateSightDistance;
  for (Gate* gate : world->FindObjectsOfType<Gate>()) {
    const Transform& t = gate->transform();
    // A gate on another stretch of the course faces another way.
    if (Vector3::Dot(t.forward(), inRacer.forward()) < 0.5f) continue;
    Vector3 local = inRacer.InverseTransformPoint(t.position());
    if (local.z <= 0.0f || local.z >= bestAhead) continue;
    if (std::fabs(local.x) > kGateSightSlope * local.z + 8.0f) continue;
    best = &t;
    bestAhead = local.z;
  }
  return best;
}

float Autopilot::SteerForGate(const Transform& inRacer, const Transform& inGate) {
  Vector3 up = inRacer.up();
  Vector3 forward = Vector3::ProjectOnPlane(inRacer.forward(), up);
  Vector3 toGate = Vector3::ProjectOnPlane(inGate.position() - inRacer.position(), up);
  if (forward.sqrMagnitude() < 1e-8f || toGate.sqrMagnitude() < 1e-8f) return 0.0f;
  // Left-handed: forward x right is up, so a gate on the right gives a positive angle.
  float sine = Vector3::Dot(Vector3::Cross(forward, toGate), up);
  float cosine = Vector3::Dot(forward, toGate);
  float angle = std::atan2(sine, cosine) * Mathf::Rad2Deg;
  return Mathf::Clamp(angle / kGateFullTurnAngle, -1.0f, 1.0f);
}

void Autopilot::Update() {
  mClicker.Step();
  if (!mVehicle) {
    // Looked up once per race: the player's racer lives as long as its scene.
    World* world = gameObject()->world();
    Player* player = world ? world->FindObjectOfType<Player>() : nullptr;
    if (player) {
      mVehicle.Reset(player->GetComponent<Vehicle>());
      mFollower = LineFollower{};  // a new race: forget the last one's line
      mHandicap = AutopilotHandicap(mSkill, (static_cast<uint64_t>(mSeed) << 32) ^ mRaces++);
      mFollower.mFarLookAhead = kFarLookAhead;
      if (!mHandicap.isFullSkill()) {
        mFollower.mFullTurnAngle /= mHandicap.steerGain();
        mFollower.mFarShare = mHandicap.cornerCut();
        mFollower.mWideShare = mHandicap.wideShare();
      }
      mIsTouching = false;
    }
  }
  Vehicle* vehicle = mVehicle.get();
  if (!vehicle || !vehicle->gameObject()->activeInHierarchy()) {
    Input::scripted().ClearAxis();
    return;
  }
  float turn = mFollower.Steer(*vehicle);
  if (const Transform* gate = NextGateAhead(vehicle->transform())) turn = SteerForGate(vehicle->transform(), *gate);
  turn = mHandicap.Apply(turn, Time::timeAsDouble());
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

void Autopilot::OnDisable() {
  Input::scripted().ClearAxis();
  mClicker.Release();
}

}  // namespace frostwake
