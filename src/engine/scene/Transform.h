#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace fw {

class GameObject;

enum class Space { kWorld, kSelf };

class Transform {
 public:
  explicit Transform(GameObject* owner) : mGameObject(owner) {}
  // Parents and children hold raw pointers to this object, so a copy would not be part of the
  // tree.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return mGameObject; }

  const Vector3& localPosition() const { return mLocalPosition; }
  const Quaternion& localRotation() const { return mLocalRotation; }
  const Vector3& localScale() const { return mLocalScale; }
  void SetLocalPosition(const Vector3& p) {
    mLocalPosition = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& q) {
    mLocalRotation = q;
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    mLocalScale = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return mLocalRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  const Quaternion& rotation() const;
  const Vector3& lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  // Cached: rebuilt only after this transform or one of its parents changed.
  const Matrix4x4& localToWorldMatrix() const {
    if (!mWorldValid) UpdateWorld();
    return mWorld;
  }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  // Undoes each level's translation, rotation and scale in turn, root first: no matrix inverse.
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Directions turn with the rotation only; vectors are scaled too.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& delta, Space space = Space::kSelf);
  void Rotate(const Vector3& eulers, Space space = Space::kSelf);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::kSelf);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

  Transform* parent() const { return mParent; }
  Transform* root();
  // With worldPositionStays the world placement is kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(mChildren.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return mChildren; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // The oversized index relies on the clamp in SetSiblingIndex to land at the end; childCount here
  // counts this transform's own children, not its siblings. A root is left where it is.
  void SetAsLastSibling() { SetSiblingIndex(childCount() + 1000000); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;
  // A child by relative path: "Safe area/Laps".
  Transform* Find(std::string_view path) const;

  // Set whenever this transform's own values change; cleared by whoever watches it.
  bool hasChanged = true;
  // Grows with every change to this transform or any parent's (and with a new parent), for caches of
  // world placement.
  uint64_t changeStamp() const {
    if (!mWorldValid) UpdateWorld();
    return mChainStamp;
  }

 private:
  friend class GameObject;
  friend class World;
  void Touch() {
    hasChanged = true;
    mStamp = ++sStampCounter;
    Invalidate();
  }
  // Marks this subtree's cached world placement stale. A valid transform has valid parents, so a
  // stale one already has stale children.
  void Invalidate() {
    if (!mWorldValid) return;
    mWorldValid = false;
    for (Transform* c : mChildren) c->Invalidate();
  }
  void UpdateWorld() const;
  void DetachFromParent();

  // One counter for all transforms, so the newest stamp in a chain also tells of a new parent.
  static inline uint64_t sStampCounter = 0;

  GameObject* mGameObject;
  Vector3 mLocalPosition;
  Quaternion mLocalRotation;
  Vector3 mLocalScale = Vector3::one();
  Transform* mParent = nullptr;
  std::vector<Transform*> mChildren;
  uint64_t mStamp = 0;
  mutable bool mWorldValid = false;
  mutable Matrix4x4 mWorld;
  mutable Quaternion mWorldRotation;
  mutable Vector3 mWorldScale;
  mutable uint64_t mChainStamp = 0;
};

}  // namespace fw
