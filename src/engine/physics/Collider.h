#pragma once
// Base of the collision shapes. A collider joins the nearest enabled Rigidbody on its object or above
// it; without one it is static. Triggers report overlaps instead of colliding.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class btCollisionShape;

namespace fw {

class Rigidbody;
class PhysicsWorld;
namespace detail {
class MeshRayTree;
class PhysicsBodies;
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return mIsTrigger; }
  void SetIsTrigger(bool trigger);
  // The collider's layer is its object's layer.
  int layer() const;
  Rigidbody* attachedRigidbody() const;
  // The components its contact calls may go to: its object's, then its body's object's; none while
  // its object is switched off. Kept while the scene's structure stands: a component leaves only
  // after the structure has changed, so the list never holds one that is gone.
  const std::vector<Component*>& contactCandidates() const {
    // Asked twice for every contact of every step, stays included: the kept list, inline.
    return mCandidatesVersion == World::structureVersion() ? mCandidates : RefreshCandidates();
  }
  // Those of them that receive stay calls: most touching pairs have none.
  const std::vector<Component*>& stayCandidates() const {
    if (mCandidatesVersion == World::structureVersion() && mStayCandidatesVersion[0] == mCandidatesVersion &&
        mStayCandidatesVersion[1] == Component::contactStayVersion())
      return mStayCandidates;
    return RefreshStayCandidates();
  }
  // The top of the collider's hierarchy.
  GameObject* rootObject() const;
  // World-space box around the shape.
  virtual Bounds bounds() const;
  virtual const char* typeName() const { return "Collider"; }

  // Creation order, for the stable order of contact reports.
  uint64_t serial() const { return mSerial; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  // Marks the shape for a rebuild at the next use.
  void ShapeChanged();

 private:
  friend class detail::PhysicsBodies;
  // A fresh Bullet shape in the collider's own frame, with the object's scale baked in; nullptr if it
  // cannot be built. `offset` receives the shape's centre in the object's local frame (unscaled).
  virtual btCollisionShape* BuildShape(const Vector3& scale, Vector3& center) = 0;
  virtual bool isMesh() const { return false; }
  const std::vector<Component*>& RefreshCandidates() const;
  const std::vector<Component*>& RefreshStayCandidates() const;
  // The tree rays take instead of Bullet's own walk over the shape, if the shape has one.
  virtual const detail::MeshRayTree* rayTree() const { return nullptr; }

  bool mIsTrigger = false;
  mutable WeakRef<Rigidbody> mBody;
  mutable uint64_t mBodyVersion = 0;
  mutable std::vector<Component*> mCandidates;
  mutable std::vector<Component*> mStayCandidates;
  // The structure's and the stay receivers' versions the stay list was made at.
  mutable uint64_t mStayCandidatesVersion[2] = {~0ull, ~0ull};
  mutable uint64_t mCandidatesVersion = 0;
  bool mShapeDirty = true;
  uint64_t mSerial;
  PhysicsWorld* mPhysics = nullptr;
};

}  // namespace fw
