#include "game/hud/PlayerHudGateMarker.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/hud/PlayerHud.h"
#include "game/player/Player.h"
#include "game/player/PlayerGate.h"
#include "game/race/GameRace.h"
#include "game/track/Track.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehiclePhysics.h"

namespace frostwake {
using namespace fw;

namespace {
bool OnScreen(const Vector3& inViewport) {
  return inViewport.z > 0.0f && inViewport.x >= 0.0f && inViewport.x <= 1.0f && inViewport.y >= 0.0f &&
         inViewport.y <= 1.0f;
}
}  // namespace

PlayerHudGateMarker::Placement PlayerHudGateMarker::Place(const Vector3& inViewport) {
  if (OnScreen(inViewport)) return {};
  return PlaceTowards(inViewport, inViewport);
}

PlayerHudGateMarker::Placement PlayerHudGateMarker::PlaceTowards(const Vector3& inGateViewport,
                                                                 const Vector3& inWayViewport) {
  Placement out;
  if (OnScreen(inGateViewport)) return out;
  out.mIsShown = true;
  const bool inFront = inWayViewport.z > 0.0f;
  Vector2 d{inWayViewport.x - 0.5f, inWayViewport.y - 0.5f};
  // Behind the camera the projection comes out mirrored through the middle.
  if (!inFront) d = Vector2{-d.x, -d.y};
  // Right behind: the way back is down the screen; dead ahead it is up.
  if (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f) d = Vector2{0.0f, inFront ? 1.0f : -1.0f};
  const float reach = 0.5f - kEdgeMargin;
  const float toSide = std::fabs(d.x) > 1e-6f ? reach / std::fabs(d.x) : std::numeric_limits<float>::infinity();
  const float toTopOrBottom = std::fabs(d.y) > 1e-6f ? reach / std::fabs(d.y) : std::numeric_limits<float>::infinity();
  const float scale = std::fmin(toSide, toTopOrBottom);
  out.mAnchor = Vector2{0.5f + d.x * scale, 0.5f + d.y * scale};
  // The arrow names the side of the screen the marker sits on.
  if (toSide <= toTopOrBottom)
    out.mEdge = d.x < 0.0f ? Edge::kLeft : Edge::kRight;
  else
    out.mEdge = d.y < 0.0f ? Edge::kBottom : Edge::kTop;
  return out;
}

const Transform* PlayerHudGateMarker::NextGate(const Transform& inRacer, uint64_t inLastHitId) {
  World* world = World::Current();
  if (!world) return nullptr;
  const Transform* best = nullptr;
  float bestDistanceSq = std::numeric_limits<float>::infinity();
  for (Gate* gate : world->FindObjectsOfType<Gate>()) {
    if (gate->gameObject()->GetInstanceID() == inLastHitId) continue;
    const Transform& t = gate->transform();
    // Still to ride through: the racer is on the near side of its opening.
    if (t.InverseTransformPoint(inRacer.position()).z >= 0.0f) continue;
    const float distanceSq = (t.position() - inRacer.position()).sqrMagnitude();
    if (distanceSq < bestDistanceSq) {
      best = &t;
      bestDistanceSq = distanceSq;
    }
  }
  return best;
}

void PlayerHudGateMarker::Awake() {
  mText = PlayerHud::FindText(*this, kPath);
  Hide();
  World* world = gameObject()->world();
  Player* player = world ? world->FindObjectOfType<Player>() : nullptr;
  if (player) {
    mVehicle.Reset(player->GetComponent<Vehicle>());
    mPlayerGate.Reset(player->GetComponent<PlayerGate>());
  }
  if (Game* game = Game::Instance()) game->HandleEndRace.Add(this, &PlayerHudGateMarker::OnEndRace);
}

void PlayerHudGateMarker::Start() { mIsActive = GameRace::sIsGate; }

void PlayerHudGateMarker::OnEndRace() {
  mIsActive = false;
  Hide();
}

// An empty text draws nothing; switching the object off and on each frame would make every
// lookup of objects start over.
void PlayerHudGateMarker::Hide() {
  if (mText) mText->text.clear();
}

Vector3 PlayerHudGateMarker::WayTowards(const Vector3& inGate, float inAhead) {
  Vehicle* vehicle = mVehicle.get();
  VehiclePhysics::GroundInfo* ground = nullptr;
  if (vehicle) vehicle->RequestGroundInfo(ground);
  if (!ground || !ground->mTrack) return inGate;
  mLineInfo.mIsFound = false;
  mLineInfo.mInGroundU = ground->mUV.x;
  mLineInfo.mInGroundV = ground->mUV.y;
  mLineInfo.mInOffsetDistance = inAhead;
  ground->mTrack->RequestTrackLineInfo(mLineInfo);
  // Keep to the line the racer is on from frame to frame.
  mLineInfo.mInTrackLineIndex = mLineInfo.mOutTrackLineIndex;
  mLineInfo.mInTrackLineGroupID = mLineInfo.mOutTrackLineGroupID;
  return mLineInfo.mIsFound ? mLineInfo.mOutCenter + Vector3::up() * 1.0f : inGate;
}

void PlayerHudGateMarker::LateUpdate() {
  if (!mIsActive || !mText) return;
  Vehicle* vehicle = mVehicle.get();
  Camera* camera = Camera::main();
  if (!vehicle || !camera || !vehicle->gameObject()->activeInHierarchy()) return Hide();
  const uint64_t lastHit = mPlayerGate ? mPlayerGate->lastHitId() : 0;
  const Transform* gate = NextGate(vehicle->transform(), lastHit);
  if (!gate) return Hide();
  // Aim at the middle of the opening, not its foot.
  const Vector3 aim = gate->position() + gate->up() * 2.5f;
  const float straight = (gate->position() - vehicle->transform().position()).magnitude();
  const Vector3 way = WayTowards(aim, Mathf::Clamp(straight, kWayAheadMin, kWayAhead));
  const Placement place = PlaceTowards(camera->WorldToViewportPoint(aim), camera->WorldToViewportPoint(way));
  if (!place.mIsShown) return Hide();

  const int metres = static_cast<int>(std::lround(straight));
  const std::string distance = std::to_string(metres) + " m";
  switch (place.mEdge) {
    case Edge::kLeft:
      mText->text = "< " + distance;
      break;
    case Edge::kRight:
      mText->text = distance + " >";
      break;
    case Edge::kTop:
      mText->text = "^ " + distance;
      break;
    case Edge::kBottom:
      mText->text = "v " + distance;
      break;
  }
  if (auto* rect = mText->GetComponent<RectTransform>()) {
    rect->anchorMin = rect->anchorMax = place.mAnchor;
    // The rectangle grows inwards from its anchor, so it never leaves the screen.
    rect->pivot = place.mAnchor;
    rect->anchoredPosition = {0, 0};
  }
}

}  // namespace frostwake
