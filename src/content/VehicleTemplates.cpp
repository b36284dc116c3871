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

void RegisterVehicleTemplates() {
  Resources::AddTemplate("Ski/Vehicle", [](GameObject& root) {
    root.SetLayer(Layers::kVehicle);
    // The hub first: every other racer component finds it at creation.
    root.AddComponent<Vehicle>();
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(VehicleTuning::kMass);
    body->SetDrag(VehicleTuning::kDrag);
    body->SetAngularDrag(VehicleTuning::kAngularDrag);
    body->SetUseGravity(false);  // the physics step adds its own gravity of 40
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    root.AddComponent<SphereCollider>(VehicleTuning::kColliderRadius,
                                      Vector3(0.0f, VehicleTuning::kColliderHeight, 0.0f));
    root.AddComponent<VehiclePhysics>();
    root.AddComponent<VehicleBrake>();
    root.AddComponent<VehicleDamage>();
    root.AddComponent<VehicleDistance>();
    root.AddComponent<VehicleVisLoader>(kSkiVisualPath);
  });
}

}  // namespace frostwake
