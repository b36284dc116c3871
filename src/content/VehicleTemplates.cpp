/*
 * Assembles a racer from an empty root object. AddRacerBody sets up the parts all racers share, in
 * a fixed order, and the "Ski/Vehicle" template adds the loader for the visual on top.
 */
#include "content/VehicleTemplates.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleBrake.h"
#include "game/vehicle/VehicleDamage.h"
#include "game/vehicle/VehicleDistance.h"
#include "game/vehicle/VehiclePhysics.h"
#include "game/vehicle/VehicleVisLoader.h"

namespace frostwake {
using namespace fw;

void AddRacerBody(GameObject& inRoot, bool inIsSolid) {
  inRoot.SetLayer(Layers::kVehicle);
  // The hub first: every other racer component finds it at creation.
  inRoot.AddComponent<Vehicle>();
  auto* body = inRoot.AddComponent<Rigidbody>();
  body->SetMass(VehicleTuning::kMass);
  body->SetDrag(VehicleTuning::kDrag);
  body->SetAngularDrag(VehicleTuning::kAngularDrag);
  body->SetUseGravity(false);  // the physics step adds its own gravity of 40
  // With no angular drag, any spin picked up in a collision would never die away, so the solver is
  // kept from turning the body at all.
  body->SetFreezeRotation(true);
  body->SetSleepingAllowed(false);
  auto* sphere = inRoot.AddComponent<SphereCollider>(VehicleTuning::kColliderRadius,
                                                     Vector3(0.0f, VehicleTuning::kColliderHeight, 0.0f));
  // A trigger still reports overlaps but neither pushes other bodies nor is pushed by them.
  if (!inIsSolid) sphere->SetIsTrigger(true);
  inRoot.AddComponent<VehiclePhysics>();
  inRoot.AddComponent<VehicleBrake>();
  inRoot.AddComponent<VehicleDamage>();
  inRoot.AddComponent<VehicleDistance>();
}

void RegisterVehicleTemplates() {
  Resources::AddTemplate("Ski/Vehicle", [](GameObject& root) {
    AddRacerBody(root, true);
    // The loader is added here, not in AddRacerBody, so a body built by that call alone brings no
    // ski visual.
    root.AddComponent<VehicleVisLoader>(kSkiVisualPath);
  });
}

}  // namespace frostwake
