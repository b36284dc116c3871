#include "game/player/PlayerCameraFade.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewing.h"
#include "engine/scene/World.h"
#include "game/player/PlayerCamera.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleVisLoader.h"

namespace frostwake {
using namespace fw;

bool PlayerCameraFade::IsInTheWay(const Vector3& inEye, const Vector3& inTarget, const Vector3& inPoint) {
  const Vector3 line = inTarget - inEye;
  const float lengthSq = line.sqrMagnitude();
  if (lengthSq < 1e-6f) return false;
  const float t = Vector3::Dot(inPoint - inEye, line) / lengthSq;
  // Near the lens a racer fills the frame wherever it is, beside the line or past the player (the camera
  // pulls in close by walls), as long as some of it is in front of the lens.
  const float ahead = t * std::sqrt(lengthSq);
  if (ahead > -kClearance && (inPoint - inEye).sqrMagnitude() < kNearCamera * kNearCamera) return true;
  // Further off only between the two: a racer ahead of the player or behind the camera hides nothing of them.
  if (t <= 0.0f || t >= 1.0f) return false;
  return (inEye + line * t - inPoint).sqrMagnitude() < kClearance * kClearance;
}

void PlayerCameraFade::Awake() {
  if (auto* hub = GetComponent<PlayerCamera>()) hub->HandleSetVehicle.Add(this, &PlayerCameraFade::OnSetVehicle);
}

void PlayerCameraFade::OnSetVehicle(Vehicle* inVehicle) { mVehicle.Reset(inVehicle); }

float PlayerCameraFade::AlphaOf(const GameObject* inVisual) const {
  for (const FadedRacer& racer : mFaded)
    if (racer.mVisual == inVisual) return racer.mAlpha;
  return 1.0f;
}

PlayerCameraFade::FadedRacer* PlayerCameraFade::Find(const GameObject* inVisual) {
  for (FadedRacer& racer : mFaded)
    if (racer.mVisual == inVisual) return &racer;
  return nullptr;
}

void PlayerCameraFade::LateUpdate() {
  World* world = World::Current();
  Transform* camera = transform().GetChild(0);
  // Only the picture changes: with nobody looking the racers stay as they are.
  if (!world || !camera || !Viewing::active()) return;
  const Transform& rig = transform();
  const Vector3 eye = camera->position();
  const Vector3 target = rig.position() + rig.up() * kMiddleHeight;
  const float step = Time::deltaTime() * kFadeRate;

  // Racers come with the scene, so a look round now and then finds them all without walking
  // every object each frame. Every racer's visual outlives its racer (the wreck), so inactive
  // racers count too.
  if (Time::frameCount() >= mNextLookup) {
    mNextLookup = Time::frameCount() + kLookupFrames;
    mLoaders.clear();
    for (VehicleVisLoader* loader : world->FindObjectsOfType<VehicleVisLoader>(true)) mLoaders.emplace_back(loader);
  }
  for (const WeakRef<VehicleVisLoader>& ref : mLoaders) {
    VehicleVisLoader* loader = ref.get();
    GameObject* visual = loader ? loader->visual() : nullptr;
    if (!visual) continue;
    const Transform& vt = visual->transform();
    const bool inTheWay =
        visual->activeInHierarchy() && IsInTheWay(eye, target, vt.position() + vt.up() * kMiddleHeight);
    FadedRacer* racer = Find(visual);
    if (!racer) {
      if (!inTheWay) continue;
      // A gate is what the player steers for: it never fades; nor does the player's own racer.
      if (visual->GetComponent<Gate>() || loader->GetComponent<Vehicle>() == mVehicle.get()) continue;
      FadedRacer fresh;
      fresh.mVisual.Reset(visual);
      for (MeshRenderer* r : visual->GetComponentsInChildren<MeshRenderer>(true)) {
        FadedPart part;
        part.mRenderer.Reset(r);
        Material* own = r->material();
        if (!own) continue;
        part.mAlpha = own->color().a;
        part.mWasTransparent = own->transparent;
        fresh.mParts.push_back(part);
      }
      mFaded.push_back(std::move(fresh));
      racer = &mFaded.back();
    }
    racer->mAlpha = Mathf::MoveTowards(racer->mAlpha, inTheWay ? kFadedAlpha : 1.0f, step);
    Apply(*racer);
  }
  // Back to solid: the racer leaves the list with its materials as they were.
  std::erase_if(mFaded, [](FadedRacer& racer) {
    if (racer.mVisual && racer.mAlpha < 1.0f) return false;
    Restore(racer);
    return true;
  });
}

void PlayerCameraFade::Apply(FadedRacer& inOutRacer) {
  for (FadedPart& part : inOutRacer.mParts) {
    MeshRenderer* r = part.mRenderer.get();
    Material* m = r ? r->sharedMaterial() : nullptr;
    if (!m) continue;
    Color c = m->color();
    c.a = part.mAlpha * inOutRacer.mAlpha;
    m->SetColor(c);
    m->transparent = part.mWasTransparent || inOutRacer.mAlpha < 1.0f;
  }
}

void PlayerCameraFade::Restore(FadedRacer& inOutRacer) {
  inOutRacer.mAlpha = 1.0f;
  Apply(inOutRacer);
}

}  // namespace frostwake
