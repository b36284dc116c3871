#pragma once
// Queries and settings of the running physics world: ray casts, gravity and the layer collision matrix.
#include <limits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fw {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // the normal of the face hit
  float distance = 0.0f;
  // The mesh triangle hit, or -1 when the collider is not a mesh.
  int triangleIndex = -1;
  // Texture coordinate at the hit, interpolated from the mesh's UVs (zero when not a mesh).
  Vector2 textureCoord;
  Vector3 barycentricCoordinate;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kDefaultRaycastLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The closest hit along the ray within maxDistance on the layers of layerMask. Triggers are never hit,
  // nor a collider the ray starts inside; mesh faces are hit from their front only.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers) {
    return Raycast(origin, direction, maxDistance, layerMask, hit);
  }
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Bit mask of the layers that collide with `layer`.
  static int CollisionMaskOf(int layer);

  // Brings the bodies up to date with transforms moved since the last step.
  static void SyncTransforms();

  // Gravity and the collision matrix back to their start values (for tests).
  static void ResetSettings();

 private:
  // The matrix, ready: gravity and the matrix are kept in the engine context.
  static int* Matrix();
  // Counts every change of the matrix, a fresh context's included, for the worlds to compare: it goes
  // on across contexts so a world never mistakes a new matrix for the one it filtered by.
  static inline int sMatrixVersion = 0;
  friend struct PhysicsSettings;
  friend class PhysicsWorld;
};

}  // namespace fw
