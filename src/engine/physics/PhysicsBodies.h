#pragma once
// The Bullet objects of the enabled bodies and colliders, kept in step with the components. A body's
// solid colliders become the parts of one compound shape on its Bullet body; a trigger, a mesh or a
// collider without a body is an object of its own, and a fixed one also sits in its layer's tree. A
// change only marks the set dirty: the next use rebuilds what no longer fits and keeps the rest, so a
// frame of many changes costs one rebuild. Transforms pass through here too: moved transforms into
// Bullet before a step, the step's requests into the bodies, and the results back out after it.
//
// Everything is kept in creation order (serials), the order in which rays and contacts meet things.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"

namespace fw {

class PhysicsWorld;

namespace detail {

// An object's bounds as rays see them, kept while nothing has moved it: a ray meets every moving
// object's bounds, and most rays of a step meet the same placements.
struct RayBox {
  btDbvtVolume box;
  uint64_t epoch = 0;  // the rays' placement epoch it was taken at; 0: none
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  Link link;
  int layer = 0;
  bool inWorld = false;
  bool rebuild = true;
  Vector3 preV, preW;  // velocities entering the solver this step
  RayBox rayBox;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  Rigidbody* owner = nullptr;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  Vector3 center;
  Link link;
  int layer = 0;
  uint64_t stamp = ~0ull;
  bool alive = true;
  RayBox rayBox;
  // A fixed collider's place in its tree: the rays' for a solid, the triggers' for a trigger.
  btDbvt* tree = nullptr;
  btDbvtNode* leaf = nullptr;
  uint64_t* treesVersion = nullptr;  // the trees' change count, told when the leaf goes
  ColliderEntry() = default;
  ColliderEntry(const ColliderEntry&) = delete;
  ColliderEntry& operator=(const ColliderEntry&) = delete;
  ~ColliderEntry() {
    if (!leaf) return;
    tree->remove(leaf);
    ++*treesVersion;
  }
};

class PhysicsBodies {
 public:
  PhysicsBodies(PhysicsWorld& world, BulletWorld& bullet) : mWorld(world), mBullet(bullet) {}
  // Takes every object out of the Bullet world and tells the components they have none.
  ~PhysicsBodies();
  PhysicsBodies(const PhysicsBodies&) = delete;
  PhysicsBodies& operator=(const PhysicsBodies&) = delete;

  // Whether the body joined, or left: a body joins once and leaves once.
  bool Add(Rigidbody* rb);
  bool Remove(Rigidbody* rb);
  void Add(Collider* c);
  void Remove(Collider* c);

  void MarkDirty() { mDirty = true; }
  bool dirty() const { return mDirty; }
  // How many rebuilds have run: a change tells the filters their last look is stale.
  uint64_t rebuilds() const { return mRebuilds; }
  // Brings the Bullet objects in line with the components if anything changed; whether it did.
  bool Rebuild();

  // Moves the Bullet objects whose transforms changed since they last agreed.
  void SyncTransforms();
  void Teleport(Rigidbody* rb);
  void FlagsChanged(Rigidbody* rb);
  void MassChanged(Rigidbody* rb);
  // The step's move targets and accumulated requests into the Bullet bodies, noting the velocities
  // that enter the solver.
  void PrepareStep(const Vector3& gravity, float dt);
  // The step's placements back into the transforms.
  void WriteBack();

  BodyEntry* EntryOf(const Rigidbody* rb) const {
    // Bodies point at their Bullet body, whose link sits inside the entry.
    if (!rb || rb->mPhysics != &mWorld || !rb->mBody) return nullptr;
    auto* link = static_cast<Link*>(rb->mBody->getUserPointer());
    return link ? link->entry : nullptr;
  }

  const std::vector<Rigidbody*>& bodies() const { return mBodies; }
  const std::vector<Collider*>& colliders() const { return mColliders; }
  const std::vector<std::unique_ptr<BodyEntry>>& bodyEntries() const { return mBodyEntries; }
  const std::vector<std::unique_ptr<ColliderEntry>>& colliderEntries() const { return mColliderEntries; }
  // Solid colliders and triggers carried by bodies (objects of their own, moving), creation order.
  const std::vector<ColliderEntry*>& carriedSolids() const { return mCarriedSolids; }
  const std::vector<ColliderEntry*>& carriedTriggers() const { return mCarriedTriggers; }

 private:
  // Where each collider belongs at a rebuild: a part of a body, or an object of its own.
  struct Placement {
    std::vector<std::vector<Collider*>> children;  // by body entry
    std::vector<std::pair<Collider*, Rigidbody*>> standalone;
  };
  Placement PlaceColliders() const;
  Rigidbody* OwnerOf(const Collider* c) const;
  void RebuildStandalone(const std::vector<std::pair<Collider*, Rigidbody*>>& standalone);
  std::unique_ptr<ColliderEntry> MakeStandalone(Collider* c, Rigidbody* owner);
  void SortCarried();
  void RebuildChangedBodies(const std::vector<std::vector<Collider*>>& children);
  void RebuildBody(BodyEntry& e);
  void RebuildCompound(BodyEntry& e);
  void PutBodyInWorld(BodyEntry& e);

  PhysicsWorld& mWorld;
  BulletWorld& mBullet;
  std::vector<Rigidbody*> mBodies;    // creation order
  std::vector<Collider*> mColliders;  // creation order
  std::vector<std::unique_ptr<BodyEntry>> mBodyEntries;
  std::vector<std::unique_ptr<ColliderEntry>> mColliderEntries;
  std::vector<ColliderEntry*> mCarriedSolids;
  std::vector<ColliderEntry*> mCarriedTriggers;
  uint64_t mRebuilds = 0;
  bool mDirty = false;
};

}  // namespace detail
}  // namespace fw
