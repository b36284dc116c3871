/*
 * Lends a track's look to the global render settings while the component is enabled, and resets
 * them when it is disabled. Enabling also registers a sky pass if there is a renderer, and
 * mPassAdded records that: it gates both the shadow work of each frame and the removal. The
 * renderer gets a raw pointer to a pass this component owns, so the pass must be taken out before
 * the component dies.
 */
#include "content/tracks/TrackAtmosphere.h"

#include <vector>

#include "content/VehicleTemplates.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkyPass.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace frostwake {

using namespace fw;

TrackAtmosphere::TrackAtmosphere() = default;

TrackAtmosphere::~TrackAtmosphere() {
  // Covers destruction while still enabled; after OnDisable the flag is down and nothing is
  // removed twice.
  if (mPassAdded && RenderSystem::Current()) RenderSystem::Current()->RemovePass(mSky.get());
}

void TrackAtmosphere::ApplyLook(const TrackLook& inLook) {
  RenderSettings::skyZenith = inLook.mSkyZenith;
  RenderSettings::skyHorizon = inLook.mSkyHorizon;
  RenderSettings::sunColor = inLook.mSunColor;
  RenderSettings::cloudCover = inLook.mCloudCover;
  RenderSettings::waveHeight = inLook.mWaveHeight;
  RenderSettings::ambientLight = inLook.mAmbient;
  // Distance fades into the horizon's colour, so far track, sea and sky meet without a seam.
  RenderSettings::fog = true;
  RenderSettings::fogColor = inLook.mSkyHorizon;
  RenderSettings::fogStartDistance = inLook.mFogStart;
  RenderSettings::fogEndDistance = inLook.mFogEnd;
}

void TrackAtmosphere::OnEnable() {
  ApplyLook(mLook);
  RenderSystem* renderer = RenderSystem::Current();
  if (!renderer) return;
  if (!mSky) mSky = std::make_unique<SkyPass>();
  // Set on each enable, because the pass outlives a disable while mSeaLevel may have changed.
  mSky->SetFloor(mSeaLevel);
  renderer->AddPass(mSky.get(), RenderStage::kAfterOpaque);
  mPassAdded = true;
}

void TrackAtmosphere::OnDisable() {
  if (mPassAdded && RenderSystem::Current()) RenderSystem::Current()->RemovePass(mSky.get());
  mPassAdded = false;
  ContactShadows::Clear();
  RenderSettings::Reset();
}

void TrackAtmosphere::LateUpdate() {
  if (!mPassAdded) return;  // nothing draws: no shadows to place
  World* world = World::Current();
  if (!world) return;
  std::vector<ContactShadows::Caster> casters;
  for (Rigidbody* body : world->FindObjectsOfType<Rigidbody>()) {
    GameObject* object = body->gameObject();
    if (object->layer() != Layers::kVehicle) continue;
    const Transform& t = object->transform();
    ContactShadows::Caster caster{t.position() + t.up() * VehicleTuning::kColliderHeight, kShadowRadius, t.up()};
    // The ground below, so the renderer darkens only the pixels about it.
    RaycastHit hit;
    // The mask leaves out the vehicle layer, so the ray meets neither this racer nor one beneath
    // it.
    if (Physics::Raycast(caster.position, -t.up(), ContactShadows::kReachBelow, ~(1 << Layers::kVehicle), hit)) {
      caster.up = hit.normal;
      // The distance square to the surface, not along the ray: a 2 m ray meeting ground tilted 60
      // degrees to it gives 1 m. On a miss the caster keeps the racer's own up.
      caster.groundBelow = Vector3::Dot(caster.position - hit.point, hit.normal);
    }
    casters.push_back(caster);
  }
  ContactShadows::Set(std::move(casters));
}

}  // namespace frostwake
