/*
 * Estimates mass from collision shapes: GetVolumeMass adds up GetVolume over a hierarchy and
 * multiplies by the density. GetVolume finds the concrete collider type, applies the scale and
 * hands the dimensions to a formula. Volumes are simply summed, so overlapping colliders count in
 * full.
 */
#include "game/util/VoUtilPhysics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"

namespace frostwake {

using namespace fw;

namespace {
constexpr float kPi = 3.1415927f;
}

float VoUtilPhysics::GetVolumeMass(GameObject* inRoot, float inDensity) {
  if (!inRoot) return 0.0f;
  Vector3 scale = inRoot->transform().localScale();
  float volume = 0.0f;
  for (Collider* c : inRoot->GetComponentsInChildren<Collider>(true)) volume += GetVolume(c, scale);
  return volume * inDensity;
}

float VoUtilPhysics::GetVolume(const Collider* c, const Vector3& scale) {
  if (!c) return 0.0f;
  if (auto* box = dynamic_cast<const BoxCollider*>(c)) return BoxVolume(Vector3::Scale(box->size(), scale));
  if (auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
    // The world box already carries the object's scale; scaling it again would count it twice.
    return BoxVolume(mesh->bounds().extents * 2.0f);
  }
  // A scaled sphere or capsule grows with the largest of its cross axes, as the simulation builds it.
  if (auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
    // The largest axis sets the radius: scale (1,2,3) triples it.
    float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return SphereVolume(sphere->radius() * k);
  }
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) {
    int axis = capsule->direction();
    float h = capsule->height() * scale[axis];
    // The two axes across the capsule: for direction 1 they are 2 and 0.
    float k = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    return CapsuleVolume(h, capsule->radius() * k);
  }
  // Reached when no cast matched; the 0 leaves this collider out of the total mass.
  LogError(std::string("Invalid attempt to get volume of ") + c->typeName() + " (" + c->gameObject()->name() + ")");
  return 0.0f;
}

float VoUtilPhysics::BoxVolume(const Vector3& size) { return size.x * size.y * size.z; }

float VoUtilPhysics::SphereVolume(float r) { return r * r * r * kPi * 1.3333334f; }

float VoUtilPhysics::CylinderVolume(float h, float r) { return h * r * r * kPi; }

float VoUtilPhysics::CapsuleVolume(float h, float r) {
  float v = SphereVolume(r);
  // h is the full height with both caps, so the cylinder between them is h - 2r long. h 4 and r 1
  // give 4.19 + 6.28 = 10.47; a height of 2r or less counts as a plain sphere.
  if (h - 2.0f * r > 0.0f) v += r * r * kPi * (h - 2.0f * r);
  return v;
}

}  // namespace frostwake
