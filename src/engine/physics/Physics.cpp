/*
 * Serves physics settings from the current engine context and hands ray casts and transform syncs
 * to the current PhysicsWorld, so those two do nothing, or report no hit, when there is no world.
 * The collision matrix holds one 32-bit row per layer, and the writers here keep it symmetric.
 * Changing it also raises sMatrixVersion, which lets a world notice that its filters are stale.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace fw {

namespace {

// The project's matrix: everything collides, except that sensors only look for vehicles.
void DefaultMatrix(int* matrix) {
  for (int i = 0; i < 32; ++i) matrix[i] = -1;
  int sensorBit = Layers::Mask(Layers::kSensor);
  int vehicleBit = Layers::Mask(Layers::kVehicle);
  // The sensor row keeps the vehicle bit alone, and the loop below clears the sensor bit from the
  // rows other than the vehicle's, so both directions of a pair agree.
  matrix[Layers::kSensor] = vehicleBit;
  for (int i = 0; i < 32; ++i)
    if (i != Layers::kVehicle) matrix[i] &= ~sensorBit;
}

}  // namespace

struct PhysicsSettings {
  PhysicsSettings() {
    DefaultMatrix(matrix);
    // The process's first matrix is the one every world starts from; a later context's may differ
    // from what a world made before it filtered by.
    if (EngineContext::Current().serial() > 1) ++Physics::sMatrixVersion;
  }
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  int matrix[32] = {};
};

namespace {
PhysicsSettings& S() { return EngineContext::Of(&EngineContext::physics); }
}  // namespace

Vector3 Physics::gravity() { return S().gravity; }
void Physics::SetGravity(const Vector3& g) { S().gravity = g; }
int* Physics::Matrix() { return S().matrix; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  int* matrix = Matrix();
  // Unsigned shifts keep layer 31 well defined. Ignoring layers 2 and 5 clears bit 5 (0x20) in row
  // 2 and bit 2 (0x4) in row 5.
  unsigned bitA = 1u << a, bitB = 1u << b;
  unsigned rowA = static_cast<unsigned>(matrix[a]), rowB = static_cast<unsigned>(matrix[b]);
  if (ignore) {
    rowA &= ~bitB;
    rowB &= ~bitA;
  } else {
    rowA |= bitB;
    rowB |= bitA;
  }
  matrix[a] = static_cast<int>(rowA);
  matrix[b] = static_cast<int>(rowB);
  ++sMatrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  // Reading row a alone is enough because row b mirrors it.
  return (static_cast<unsigned>(Matrix()[a]) & (1u << b)) == 0;
}

int Physics::CollisionMaskOf(int layer) { return layer >= 0 && layer < 32 ? Matrix()[layer] : 0; }

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

void Physics::ResetSettings() {
  // Building the fresh settings already counts a change in a later context, but not in the first,
  // hence the increment below.
  S() = PhysicsSettings{};
  ++sMatrixVersion;
}

}  // namespace fw
