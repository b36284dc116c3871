#include "app/GhostRider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/frontend/DesktopSettings.h"
#include "game/hud/PlayerHudTutorial.h"

namespace frostwake {
namespace {

bool RaceStarted(fw::GameObject& inAny) {
  fw::World* world = inAny.world();
  PlayerHudTutorial* tutorial = world ? world->FindObjectOfType<PlayerHudTutorial>() : nullptr;
  return tutorial && tutorial->isRaceStarted();
}

}  // namespace

bool GhostRider::IsOn() { return DesktopSettings::ghost(); }

void GhostRider::Ride(Replay inBest) {
  mBest = std::move(inBest);
  fw::Template* skin = fw::Resources::Load("Ski/Vis");
  if (!skin || mBest.poses.empty()) return;
  mSkin = fw::Resources::Instantiate(skin, gameObject());
  mSkin->SetName("GhostSkin");
  // No shadow on the snow and no flame: a ghost leaves no mark.
  for (const char* part : {"Shadow", "Exhaust"})
    if (fw::Transform* t = mSkin->transform().Find(part)) fw::DestroyImmediate(t->gameObject());
  // Its own see-through pale blue, in copies of the materials: the racers' paints stay as they are.
  for (fw::MeshRenderer* r : mSkin->GetComponentsInChildren<fw::MeshRenderer>(true)) {
    fw::Material* m = r->material();
    if (!m) continue;
    m->SetColor(kColor);
    m->transparent = true;
  }
  Place(std::max(mBest.start, 0));
}

void GhostRider::Update() {
  if (!mSkin || fw::Time::deltaTime() <= 0.0f) return;
  // Both runs start from their own start: the time spent on the panels before it does not count.
  if (mStartFrame < 0 && RaceStarted(*gameObject())) mStartFrame = mFrames;
  const int from = std::max(mBest.start, 0);
  Place(mStartFrame < 0 ? from : from + (mFrames - mStartFrame));
  ++mFrames;
}

void GhostRider::Place(double inFrame) {
  const double at = inFrame / Replay::kPoseEvery;
  const size_t last = mBest.poses.size() - 1;
  // Past the end of its run the ghost has finished: it goes.
  if (at > static_cast<double>(last)) {
    mSkin->SetActive(false);
    return;
  }
  const size_t i = static_cast<size_t>(std::floor(at));
  const size_t j = std::min(i + 1, last);
  const float t = static_cast<float>(at - static_cast<double>(i));
  const Replay::Pose& a = mBest.poses[i];
  const Replay::Pose& b = mBest.poses[j];
  const fw::Vector3 pa(a.p[0], a.p[1], a.p[2]), pb(b.p[0], b.p[1], b.p[2]);
  fw::Quaternion qa, qb;
  qa.x = a.q[0], qa.y = a.q[1], qa.z = a.q[2], qa.w = a.q[3];
  qb.x = b.q[0], qb.y = b.q[1], qb.z = b.q[2], qb.w = b.q[3];
  gameObject()->transform().SetPositionAndRotation(fw::Vector3::Lerp(pa, pb, t), fw::Quaternion::Slerp(qa, qb, t));
}

}  // namespace frostwake
