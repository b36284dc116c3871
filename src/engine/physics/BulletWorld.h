#pragma once
// The Bullet side of the physics world, made once with it: a dispatcher with our pairing rules, small
// pools, the dynamics world, and one tree a layer of the fixed colliders, which rays and triggers walk
// instead of a broadphase that churns every step. Also the record each Bullet object points at, and
// the small layer and tree helpers the other parts share.
//
// Triggers live in no Bullet world: each step they are tested directly against the solids they may
// touch (PhysicsTriggers), so ray tests and the solver's broadphase never walk them.
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/physics/BulletMath.h"

namespace fw {

class Collider;
class Rigidbody;

namespace detail {

struct BodyEntry;
struct ColliderEntry;
class MeshRayTree;

// What a Bullet collision object stands for.
struct Link {
  Rigidbody* body = nullptr;        // the body it belongs to, if any
  Collider* collider = nullptr;     // a standalone collider
  std::vector<Collider*> children;  // a body's solid colliders, by compound child index
  bool trigger = false;
  uint32_t rayLayers = 0;                // layers a ray may hit on this object
  BodyEntry* entry = nullptr;            // the body's entry, for a body's own object
  const MeshRayTree* rayTree = nullptr;  // a mesh's own tree for rays, taken in place of Bullet's walk
};

// How near two shapes count as touching.
constexpr float kContactOffset = 0.01f;

inline int FilterGroup(int layer) { return static_cast<int>(1u << (layer & 31)); }
inline uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

inline btDbvtVolume BoundsOf(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}

// The collider a hit on an object's part stands for: the object's own, or the body's part by index.
inline Collider* ColliderOf(const Link* link, int childIndex) {
  if (link->collider) return link->collider;
  if (childIndex >= 0 && childIndex < static_cast<int>(link->children.size())) return link->children[childIndex];
  if (link->children.size() == 1) return link->children[0];
  return nullptr;
}

// Calls inFn with the entry of every leaf whose bounds meet inBox, first children first. Recursion in
// place of Bullet's own walks, which take a heap stack at every call.
template <class Fn>
void ForEachLeafIn(const btDbvtNode* inNode, const btDbvtVolume& inBox, Fn& inFn) {
  if (!inNode || !Intersect(inNode->volume, inBox)) return;
  if (inNode->isleaf()) return inFn(*static_cast<ColliderEntry*>(inNode->data));
  ForEachLeafIn(inNode->childs[0], inBox, inFn);
  ForEachLeafIn(inNode->childs[1], inBox, inFn);
}

// Calls inFn with each layer whose bit is set, lowest first: a ray or a part asks for a few layers of
// the 32.
template <class Fn>
void ForEachLayerIn(uint32_t inMask, Fn&& inFn) {
  for (; inMask != 0; inMask &= inMask - 1) inFn(std::countr_zero(inMask));
}

// Keeps a body's parts from touching each other and two fixed or kinematic solids from touching at
// all. Its trigger rules are the ones PhysicsTriggers applies (triggers are in no Bullet world).
class Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

btDefaultCollisionConstructionInfo SmallPools();

struct BulletWorld {
  btDefaultCollisionConfiguration config{SmallPools()};
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // The fixed solid colliders alone (the track's mesh, the ice), one tree a layer: rays walk the trees
  // of the layers they ask for, never the bodies' churn.
  btDbvt rayTrees[32];
  // The fixed triggers (the track's volumes, the finish line), one tree a layer.
  btDbvt triggerTrees[32];
  // Counts every change to the trees (a leaf in, out or moved), so that what is built from them knows
  // when to build again.
  uint64_t treesVersion = 0;

  BulletWorld();
  btDbvt& TreeFor(const Link& link, int layer) { return (link.trigger ? triggerTrees : rayTrees)[layer & 31]; }
  // Every object leaving the main world goes through here.
  void Leave(btCollisionObject* object, const Link& link);
};

}  // namespace detail
}  // namespace fw
