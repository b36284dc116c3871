/*
 * Sizes the box, sphere and capsule colliders, both as Bullet shapes and as world-space boxes, and
 * keeps each collider registered with the physics world. Enabling adds it to the current world;
 * disabling or destroying it takes it out. Setters store a value and flag the shape, which is
 * built later through BuildShape with the object's scale baked in. The body and the contact
 * receivers are looked up through the scene hierarchy and kept until the structure version moves.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// World box around a local box (centre, half size) under the object's placement.
Bounds WorldBox(const Transform& t, const Vector3& center, const Vector3& half) {
  Matrix4x4 m = t.localToWorldMatrix();
  Vector3 c = m.MultiplyPoint3x4(center);
  Vector3 ext;
  // Each local axis is carried into the world, and its absolute components, weighted by the half
  // size, add up. Half (1, 2, 3) turned 90 degrees about y gives (3, 2, 1).
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 d;
    d[axis] = 1.0f;
    Vector3 col = m.MultiplyVector(d);
    ext += Abs(col) * half[axis];
  }
  Bounds b;
  b.center = c;
  b.extents = ext;
  return b;
}

}  // namespace

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

Collider::Collider() : mSerial(PhysicsWorld::NextSerial()) {}

// The derived part is already gone here, so Remove must not reach BuildShape or another override.
Collider::~Collider() {
  if (mPhysics) mPhysics->Remove(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(this);
}

void Collider::OnDisable() {
  if (mPhysics) mPhysics->Remove(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (mIsTrigger == trigger) return;
  mIsTrigger = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // The flag stays set while the collider is in no world, so changes made before enabling are not
  // lost.
  mShapeDirty = true;
  if (mPhysics) mPhysics->MarkDirty();
}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody* Collider::attachedRigidbody() const {
  // Asked for every contact of every step; the answer only changes with the scene's structure.
  if (mBodyVersion == World::structureVersion()) return mBody.get();
  Rigidbody* found = nullptr;
  // The nearest object wins, and on it the first enabled body. Finding none is remembered too, so
  // static colliders also skip the walk.
  for (GameObject* g = gameObject(); g && !found; g = g->parent())
    for (Rigidbody* rb : g->GetComponents<Rigidbody>())
      if (rb->enabled()) {
        found = rb;
        break;
      }
  mBody.Reset(found);
  mBodyVersion = World::structureVersion();
  return found;
}

const std::vector<Component*>& Collider::RefreshCandidates() const {
  mCandidates.clear();
  if (GameObject* g = gameObject(); g && g->activeInHierarchy()) {
    for (auto& comp : g->components()) mCandidates.push_back(comp.get());
    // A body on the collider's own object is skipped, as its components are already listed and
    // would be called twice.
    if (Rigidbody* rb = attachedRigidbody(); rb && rb->gameObject() != g)
      for (auto& comp : rb->gameObject()->components()) mCandidates.push_back(comp.get());
  }
  mCandidatesVersion = World::structureVersion();
  return mCandidates;
}

const std::vector<Component*>& Collider::RefreshStayCandidates() const {
  // Must come first: it may refresh mCandidatesVersion, which is copied below as the stamp of this
  // list.
  const std::vector<Component*>& all = contactCandidates();
  mStayCandidates.clear();
  for (Component* comp : all)
    if (comp->receivesContactStay()) mStayCandidates.push_back(comp);
  mStayCandidatesVersion[0] = mCandidatesVersion;
  mStayCandidatesVersion[1] = Component::contactStayVersion();
  return mStayCandidates;
}

GameObject* Collider::rootObject() const {
  GameObject* g = gameObject();
  while (g && g->parent()) g = g->parent();
  return g;
}

Bounds Collider::bounds() const {
  Bounds b;
  b.center = transform().position();
  return b;
}

// --- box ------------------------------------------------------------------------------------------

void BoxCollider::SetSize(const Vector3& s) {
  mSize = s;
  ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& c) {
  mCenter = c;
  ShapeChanged();
}

Bounds BoxCollider::bounds() const { return WorldBox(transform(), mCenter, Abs(mSize) * 0.5f); }

btCollisionShape* BoxCollider::BuildShape(const Vector3& scale, Vector3& center) {
  center = mCenter;
  Vector3 half = Abs(Vector3::Scale(mSize, scale)) * 0.5f;
  auto* shape = new btBoxShape(ToBt(half));
  // The margin stays at most half the thinnest half size, so that Bullet's inner box keeps a
  // positive size: a half size of 0.05 gives 0.025, not 0.04.
  shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
  return shape;
}

// --- sphere ---------------------------------------------------------------------------------------

void SphereCollider::SetRadius(float r) {
  mRadius = r;
  ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& c) {
  mCenter = c;
  ShapeChanged();
}

float SphereCollider::worldRadius() const {
  Vector3 s = transform().lossyScale();
  // The largest axis scale counts, as a sphere cannot stretch: radius 0.5 under scale (1, -3, 2)
  // gives 1.5. BuildShape uses the same rule, so box and shape agree.
  return std::fabs(mRadius) * std::max(std::fabs(s.x), MaxAbs(s.y, s.z));
}

Bounds SphereCollider::bounds() const {
  Bounds b;
  b.center = transform().TransformPoint(mCenter);
  float r = worldRadius();
  b.extents = {r, r, r};
  return b;
}

btCollisionShape* SphereCollider::BuildShape(const Vector3& scale, Vector3& center) {
  center = mCenter;
  float r = std::fabs(mRadius) * std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z));
  return new btSphereShape(std::max(r, 1e-4f));
}

// --- capsule --------------------------------------------------------------------------------------

void CapsuleCollider::SetRadius(float r) {
  mRadius = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  mHeight = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Kept within 0 to 2 because it indexes vector components.
  mDirection = std::clamp(axis, 0, 2);
  ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& c) {
  mCenter = c;
  ShapeChanged();
}

Bounds CapsuleCollider::bounds() const {
  Vector3 half(mRadius, mRadius, mRadius);
  // Never shorter than the radius: a capsule too short for its caps is a sphere.
  half[mDirection] = std::max(mHeight * 0.5f, mRadius);
  return WorldBox(transform(), mCenter, Abs(half));
}

btCollisionShape* CapsuleCollider::BuildShape(const Vector3& scale, Vector3& center) {
  center = mCenter;
  int a = mDirection, b = (mDirection + 1) % 3, c = (mDirection + 2) % 3;
  float r = std::max(std::fabs(mRadius) * MaxAbs(scale[b], scale[c]), 1e-4f);
  float h = std::fabs(mHeight * scale[a]);
  // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1, and height
  // 0.6 gives 0.
  float cylinder = std::max(h - 2.0f * r, 0.0f);
  switch (a) {
    case 0:
      return new btCapsuleShapeX(r, cylinder);
    case 2:
      return new btCapsuleShapeZ(r, cylinder);
    default:
      return new btCapsuleShape(r, cylinder);
  }
}

}  // namespace fw
