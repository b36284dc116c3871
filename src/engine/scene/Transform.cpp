/*
 * Computes world placement from local values along the parent chain. A root answers position,
 * rotation and scale from its local fields; other transforms fill a lazy cache through
 * UpdateWorld. World-space setters convert into the parent's space, store local values and call
 * Touch, which stamps the change and marks the subtree stale. Changing the parent also tells the
 * world, which keeps its root list and activation in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {

Vector3 Transform::position() const {
  if (!mParent) return mLocalPosition;
  return mParent->TransformPoint(mLocalPosition);
}

const Quaternion& Transform::rotation() const {
  if (!mParent) return mLocalRotation;
  if (!mWorldValid) UpdateWorld();
  return mWorldRotation;
}

const Vector3& Transform::lossyScale() const {
  if (!mParent) return mLocalScale;
  if (!mWorldValid) UpdateWorld();
  return mWorldScale;
}

void Transform::UpdateWorld() const {
  Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
  if (mParent) {
    // Parents are refreshed first, so a valid cache implies valid parents; Invalidate stops early
    // on the strength of that.
    if (!mParent->mWorldValid) mParent->UpdateWorld();
    mWorld = mParent->mWorld * local;
    mWorldRotation = mParent->mWorldRotation * mLocalRotation;
    // Scales multiply per axis and ignore rotation, so under a rotated, unevenly scaled parent
    // this differs from what mWorld does.
    mWorldScale = Vector3::Scale(mParent->mWorldScale, mLocalScale);
    // The newest stamp on the chain wins: own stamp 5 under a parent's chain stamp of 9 gives 9.
    mChainStamp = std::max(mStamp, mParent->mChainStamp);
  } else {
    mWorld = local;
    mWorldRotation = mLocalRotation;
    mWorldScale = mLocalScale;
    mChainStamp = mStamp;
  }
  mWorldValid = true;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = mParent ? mParent->InverseTransformPoint(p) : p;
  // Undoes one level in the reverse order of TRS: with no rotation, local position x 1 and scale
  // 2, a parent-space x of 5 becomes (5 - 1) / 2 = 2.
  Vector3 v = Quaternion::Inverse(mLocalRotation) * (inParent - mLocalPosition);
  // A zero scale flattens the axis; what lies along it maps to zero rather than to infinity.
  auto undo = [](float x, float s) { return s != 0.0f ? x / s : 0.0f; };
  return {undo(v.x, mLocalScale.x), undo(v.y, mLocalScale.y), undo(v.z, mLocalScale.z)};
}

void Transform::SetPosition(const Vector3& p) {
  mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(const Quaternion& q) {
  mLocalRotation = mParent ? Quaternion::Inverse(mParent->rotation()) * q : q;
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::kSelf)
    SetPosition(position() + TransformDirection(delta));
  else
    SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulers, Space space) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; on the left, as below, about the
  // world's.
  if (space == Space::kSelf)
    SetLocalRotation(mLocalRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::kSelf)
    SetLocalRotation(mLocalRotation * Quaternion::AngleAxis(degrees, axis));
  else
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->mParent) t = t->mParent;
  return t;
}

void Transform::DetachFromParent() {
  if (!mParent) return;
  auto& siblings = mParent->mChildren;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  mParent = nullptr;
  Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == mParent) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
  // World values are read before detaching, because afterwards they would be computed without the
  // old parent.
  Vector3 p = position();
  Quaternion q = rotation();
  Vector3 s = lossyScale();
  bool wasRoot = mParent == nullptr;
  DetachFromParent();
  mParent = parent;
  if (parent) parent->mChildren.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
    // local 3. An axis where the parent is 0 takes the world value undivided.
    mLocalScale = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
  }
  Touch();
  if (World* world = mGameObject->world()) world->OnParentChanged(mGameObject, wasRoot);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return mChildren[index];
}

int Transform::GetSiblingIndex() const {
  if (!mParent) {
    World* world = mGameObject->world();
    return world ? world->RootIndex(mGameObject) : 0;
  }
  auto it = std::find(mParent->mChildren.begin(), mParent->mChildren.end(), this);
  return static_cast<int>(it - mParent->mChildren.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!mParent) return;
  auto& siblings = mParent->mChildren;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C, then gives B,
  // C, A. Larger values clamp to the end, as SetAsLastSibling relies on.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  World::TouchStructure();  // scene order changed
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->mParent)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    // The first child with the name is followed and later namesakes are not tried, so a dead end
    // below it yields null. An empty path returns this transform.
    for (Transform* c : t->mChildren)
      if (c->mGameObject->name() == part) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t);
}

}  // namespace fw
