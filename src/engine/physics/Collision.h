#pragma once
// What a contact call receives: the other side of the contact and where the two touch.
#include <vector>

#include "engine/math/Vector3.h"

namespace fw {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, towards the one receiving the call.
  Vector3 normal;
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  // Velocity of the other body relative to this one at the first contact point, taken before the
  // step resolved the contact (so an impact reports its closing speed).
  Vector3 relativeVelocity;
  // Total impulse the step applied at the contacts.
  Vector3 impulse;
  std::vector<ContactPoint> contacts;
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, if any
  GameObject* gameObject = nullptr;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  Transform* transform() const;
};

}  // namespace fw
