#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/scene/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/Log.h"

namespace fw {
namespace detail {

// What a Bullet collision object stands for.
struct Link {
  Rigidbody* body = nullptr;        // the body it belongs to, if any
  Collider* collider = nullptr;     // a standalone collider
  std::vector<Collider*> children;  // a body's solid colliders, by compound child index
  bool trigger = false;
  uint32_t rayLayers = 0;      // layers a ray may hit on this object
  BodyEntry* entry = nullptr;  // the body's entry, for a body's own object
};

// An object's bounds as rays see them, kept while nothing has moved it: a ray meets every moving
// object's bounds, and most rays of a step meet the same placements.
struct RayBox {
  btDbvtVolume box;
  uint64_t epoch = 0;  // the world's placement epoch it was taken at; 0: none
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
  ColliderEntry() = default;
  ColliderEntry(const ColliderEntry&) = delete;
  ColliderEntry& operator=(const ColliderEntry&) = delete;
  ~ColliderEntry() {
    if (leaf) tree->remove(leaf);
  }
};

struct ContactPair {
  WeakRef<Collider> a, b;  // a has the lower serial
  uint64_t ka = 0, kb = 0;
  bool trigger = false;
  // Collision data as seen by a.
  Vector3 relativeVelocity;
  Vector3 impulse;
  std::vector<ContactPoint> points;
  bool operator<(const ContactPair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
};

// Keeps a body's parts from touching each other and two fixed or kinematic solids from touching at
// all. Its trigger rules are the ones FindTriggerContacts applies (triggers are in no Bullet world).
class Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    auto* la = static_cast<const Link*>(a->getUserPointer());
    auto* lb = static_cast<const Link*>(b->getUserPointer());
    if (!la || !lb) return false;
    if (la->trigger && lb->trigger) return false;
    if (la->body && la->body == lb->body) return false;
    if (!a->isActive() && !b->isActive()) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
      bool anyTrigger = la->trigger || lb->trigger;
      return anyTrigger && (la->body || lb->body);
    }
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    return true;
  }
};

// Triggers live in no Bullet world: each step they are tested directly against the solids they may
// touch (see FindTriggerContacts), so ray tests and the solver's broadphase never walk them.
// Bullet's default pools hold 4,096 manifolds and as many pair algorithms, some 4 MB touched page by
// page when the world is made: a fifth of a headless start. A race needs a few hundred; past a pool's
// size Bullet takes more from the heap, so smaller pools cost nothing but the start.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct BulletParts {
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
  btDbvt& TreeFor(const Link& link, int layer) { return (link.trigger ? triggerTrees : rayTrees)[layer & 31]; }
  BulletParts() {
    world.setGravity(btVector3(0, 0, 0));
    // Only moving objects refit their bounds in a step; fixed ones are refitted where they are moved.
    world.setForceUpdateAllAabbs(false);
    // Moved bodies are paired once, tree against tree, when the step looks for pairs, rather than each
    // walking both trees as it moves.
    broadphase.m_deferedcollide = true;
  }
  // Every object leaving the main world goes through here.
  void Leave(btCollisionObject* object, const Link& link) {
    if (link.trigger) return;
    if (btRigidBody* body = btRigidBody::upcast(object))
      world.removeRigidBody(body);
    else
      world.removeCollisionObject(object);
  }
};

}  // namespace detail

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::ContactPair;
using detail::Link;

namespace {

constexpr float kContactOffset = 0.01f;

int FilterGroup(int layer) { return static_cast<int>(1u << (layer & 31)); }

btDbvtVolume BoundsOf(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}

// Calls inFn with the entry of every leaf whose bounds meet inBox, first children first. Recursion in
// place of Bullet's own walks, which take a heap stack at every call.
template <class Fn>
void ForEachLeafIn(const btDbvtNode* inNode, const btDbvtVolume& inBox, Fn& inFn) {
  if (!inNode || !Intersect(inNode->volume, inBox)) return;
  if (inNode->isleaf()) return inFn(*static_cast<detail::ColliderEntry*>(inNode->data));
  ForEachLeafIn(inNode->childs[0], inBox, inFn);
  ForEachLeafIn(inNode->childs[1], inBox, inFn);
}

uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

// Calls inFn with each layer whose bit is set, lowest first: a ray or a part asks for a few layers of
// the 32.
template <class Fn>
void ForEachLayerIn(uint32_t inMask, Fn&& inFn) {
  for (; inMask != 0; inMask &= inMask - 1) inFn(std::countr_zero(inMask));
}

}  // namespace

PhysicsWorld::PhysicsWorld() : mBullet(std::make_unique<detail::BulletParts>()) { sCurrent = this; }

PhysicsWorld::~PhysicsWorld() {
  for (Joint* j : std::vector<Joint*>(mJoints)) {
    DropJoint(j);
    j->mPhysics = nullptr;
  }
  for (auto& e : mColliderEntries)
    if (e->object) mBullet->Leave(e->object.get(), e->link);
  for (auto& e : mBodyEntries) {
    if (e->inWorld) mBullet->Leave(e->body.get(), e->link);
    e->rb->mBody = nullptr;
    e->rb->mPhysics = nullptr;
  }
  for (Collider* c : mColliders) c->mPhysics = nullptr;
  mColliderEntries.clear();
  mBodyEntries.clear();
  if (sCurrent == this) sCurrent = nullptr;
}

// --- registration ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* rb) {
  const bool known = std::find(mBodies.begin(), mBodies.end(), rb) != mBodies.end();
  FW_ASSERT(!known, "a body joins the physics world twice");
  if (known) return;
  auto it = std::upper_bound(mBodies.begin(), mBodies.end(), rb,
                             [](const Rigidbody* a, const Rigidbody* b) { return a->serial() < b->serial(); });
  mBodies.insert(it, rb);
  rb->mPhysics = this;
  auto e = std::make_unique<BodyEntry>();
  e->rb = rb;
  e->empty = std::make_unique<btEmptyShape>();
  e->compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mMass, nullptr, e->empty.get());
  e->body = std::make_unique<btRigidBody>(info);
  e->body->setFlags(e->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  e->body->setGravity(btVector3(0, 0, 0));
  e->body->setDamping(0, 0);
  e->body->setSleepingThresholds(0.05f, 0.05f);
  e->link.body = rb;
  e->link.entry = e.get();
  e->body->setUserPointer(&e->link);
  Transform& t = rb->transform();
  e->body->setWorldTransform(ToBt(t.position(), t.rotation()));
  e->body->setInterpolationWorldTransform(e->body->getWorldTransform());
  e->body->setLinearVelocity(ToBt(rb->mVelocity));
  e->body->setAngularVelocity(ToBt(rb->mAngularVelocity));
  rb->mSyncedStamp = t.changeStamp();
  rb->mBody = e->body.get();
  auto pos = std::upper_bound(mBodyEntries.begin(), mBodyEntries.end(), rb->serial(),
                              [](uint64_t s, const auto& x) { return s < x->rb->serial(); });
  mBodyEntries.insert(pos, std::move(e));
  mDirty = true;
  mJointsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  auto it = std::find(mBodies.begin(), mBodies.end(), rb);
  FW_ASSERT(it != mBodies.end(), "a body leaves a physics world it never joined");
  if (it == mBodies.end()) return;
  mBodies.erase(it);
  // Joints on or to this body leave with it.
  for (Joint* j : mJoints)
    if (j->mOwn == rb || j->mConnected.get() == rb) DropJoint(j);
  for (size_t i = 0; i < mBodyEntries.size(); ++i) {
    BodyEntry& e = *mBodyEntries[i];
    if (e.rb != rb) continue;
    rb->mVelocity = FromBt(e.body->getLinearVelocity());
    rb->mAngularVelocity = FromBt(e.body->getAngularVelocity());
    if (e.inWorld) mBullet->Leave(e.body.get(), e.link);
    rb->mBody = nullptr;
    mBodyEntries.erase(mBodyEntries.begin() + static_cast<long>(i));
    break;
  }
  rb->mPhysics = nullptr;
  mDirty = true;
  mJointsDirty = true;
}

void PhysicsWorld::Add(Collider* c) {
  const bool known = std::find(mColliders.begin(), mColliders.end(), c) != mColliders.end();
  FW_ASSERT(!known, "a collider joins the physics world twice");
  if (known) return;
  auto it = std::upper_bound(mColliders.begin(), mColliders.end(), c,
                             [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  mColliders.insert(it, c);
  c->mPhysics = this;
  mDirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
  auto it = std::find(mColliders.begin(), mColliders.end(), c);
  FW_ASSERT(it != mColliders.end(), "a collider leaves a physics world it never joined");
  if (it == mColliders.end()) return;
  mColliders.erase(it);
  c->mPhysics = nullptr;
  // Drop its Bullet object now: the component may be about to die.
  for (size_t i = 0; i < mColliderEntries.size(); ++i)
    if (mColliderEntries[i]->collider == c) {
      if (ColliderEntry& e = *mColliderEntries[i]; e.object) mBullet->Leave(e.object.get(), e.link);
      mColliderEntries.erase(mColliderEntries.begin() + static_cast<long>(i));
      break;
    }
  for (auto& e : mBodyEntries)
    if (std::find(e->link.children.begin(), e->link.children.end(), c) != e->link.children.end()) {
      e->rebuild = true;
      // Forget the pointer until the rebuild; a contact found meanwhile must not reach it.
      std::replace(e->link.children.begin(), e->link.children.end(), c, static_cast<Collider*>(nullptr));
    }
  mDirty = true;
}

void PhysicsWorld::Add(Joint* j) {
  if (std::find(mJoints.begin(), mJoints.end(), j) != mJoints.end()) return;
  auto it = std::upper_bound(mJoints.begin(), mJoints.end(), j,
                             [](const Joint* a, const Joint* b) { return a->mSerial < b->mSerial; });
  mJoints.insert(it, j);
  j->mPhysics = this;
  mJointsDirty = true;
}

void PhysicsWorld::Remove(Joint* j) {
  auto it = std::find(mJoints.begin(), mJoints.end(), j);
  if (it == mJoints.end()) return;
  DropJoint(j);
  mJoints.erase(it);
  j->mPhysics = nullptr;
}

void PhysicsWorld::MarkJointDirty(Joint* j) {
  DropJoint(j);
  mJointsDirty = true;
}

BodyEntry* PhysicsWorld::EntryOf(const Rigidbody* rb) {
  // Bodies point at their Bullet body, whose link sits inside the entry.
  if (!rb || rb->mPhysics != this || !rb->mBody) return nullptr;
  auto* link = static_cast<Link*>(rb->mBody->getUserPointer());
  return link ? link->entry : nullptr;
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider* c) const {
  for (GameObject* g = c->gameObject(); g; g = g->parent())
    for (Rigidbody* rb : g->GetComponents<Rigidbody>())
      if (rb->mPhysics == this) return rb;
  return nullptr;
}

// --- building -------------------------------------------------------------------------------------

void PhysicsWorld::Rebuild() {
  if (!mDirty) return;
  mDirty = false;
  ++mPlacementEpoch;
  ++mRebuilds;

  // Where each collider belongs now.
  std::vector<std::vector<Collider*>> children(mBodyEntries.size());
  std::vector<std::pair<Collider*, Rigidbody*>> standalone;
  for (Collider* c : mColliders) {
    Rigidbody* owner = OwnerOf(c);
    if (owner && !c->isTrigger() && !c->isMesh()) {
      for (size_t i = 0; i < mBodyEntries.size(); ++i)
        if (mBodyEntries[i]->rb == owner) children[i].push_back(c);
    } else {
      standalone.emplace_back(c, owner);
    }
  }

  // Standalone objects: keep the ones that still fit, drop the rest.
  std::vector<std::unique_ptr<ColliderEntry>> kept;
  for (auto& e : mColliderEntries) {
    auto it = std::find_if(standalone.begin(), standalone.end(), [&](auto& s) { return s.first == e->collider; });
    bool fits = it != standalone.end() && it->second == e->owner && !e->collider->mShapeDirty &&
                e->link.trigger == e->collider->isTrigger();
    if (fits) {
      kept.push_back(std::move(e));
    } else if (e->object) {
      mBullet->Leave(e->object.get(), e->link);
    }
  }
  mColliderEntries.clear();
  for (auto& [c, owner] : standalone) {
    auto it = std::find_if(kept.begin(), kept.end(), [c = c](auto& e) { return e && e->collider == c; });
    if (it != kept.end()) {
      mColliderEntries.push_back(std::move(*it));
      continue;
    }
    auto e = std::make_unique<ColliderEntry>();
    e->collider = c;
    e->owner = owner;
    Transform& t = c->transform();
    e->shape.reset(c->BuildShape(t.lossyScale(), e->center));
    c->mShapeDirty = false;
    e->link.collider = c;
    e->link.body = owner;
    e->link.trigger = c->isTrigger();
    e->layer = c->layer();
    e->link.rayLayers = LayerBit(e->layer);
    if (e->shape) {
      e->object = std::make_unique<btCollisionObject>();
      e->object->setCollisionShape(e->shape.get());
      e->object->setUserPointer(&e->link);
      int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      e->object->setCollisionFlags(flags);
      // Fixed solids sleep, as Bullet keeps its own static bodies, so a step never refits their bounds
      // (their contacts with a body at rest keep their last points); triggers are in no world.
      if (owner)
        e->object->setActivationState(DISABLE_DEACTIVATION);
      else if (!c->isTrigger())
        e->object->setActivationState(ISLAND_SLEEPING);
      btTransform tr = ToBt(t.TransformPoint(e->center), t.rotation());
      e->object->setWorldTransform(tr);
      e->object->setInterpolationWorldTransform(tr);
      e->stamp = t.changeStamp();
      if (!e->link.trigger)
        mBullet->world.addCollisionObject(e->object.get(), FilterGroup(e->layer), Physics::CollisionMaskOf(e->layer));
      if (!owner) {
        e->tree = &mBullet->TreeFor(e->link, e->layer);
        e->leaf = e->tree->insert(BoundsOf(*e->object), e.get());
      }
    }
    mColliderEntries.push_back(std::move(e));
  }
  // Colliders carried by a body move with it: rays and triggers test the few of them one by one.
  mRayMovers.clear();
  mMovingTriggers.clear();
  for (auto& e : mColliderEntries) {
    if (!e->object || e->leaf) continue;
    (e->link.trigger ? mMovingTriggers : mRayMovers).push_back(e.get());
  }

  // Bodies whose colliders changed get a new compound shape.
  for (size_t i = 0; i < mBodyEntries.size(); ++i) {
    BodyEntry& e = *mBodyEntries[i];
    bool changed = e.rebuild || children[i] != e.link.children;
    for (Collider* c : children[i]) changed = changed || c->mShapeDirty;
    if (!changed && e.inWorld) continue;
    e.link.children = children[i];
    RebuildBody(e);
  }
  mMatrixVersion = Physics::sMatrixVersion;
  RefreshRayTargets();
}

// The bodies rays and triggers may meet, packed so that a ray skips the rest without touching them.
void PhysicsWorld::RefreshRayTargets() {
  mRayBodies.clear();
  mSolidBodies.clear();
  mRayMoverLayers = mRayBodyLayers = 0;
  for (ColliderEntry* e : mRayMovers) mRayMoverLayers |= e->link.rayLayers;
  for (auto& e : mBodyEntries) {
    if (!e->inWorld) continue;
    mRayBodyLayers |= e->link.rayLayers;
    if (e->link.rayLayers) mRayBodies.push_back({e->link.rayLayers, e->body.get()});
    const btBroadphaseProxy* proxy = e->body->getBroadphaseHandle();
    if (proxy && proxy->m_collisionFilterMask != 0) mSolidBodies.push_back(e.get());
  }
}

void PhysicsWorld::RebuildBody(BodyEntry& e) {
  auto& world = mBullet->world;
  Rigidbody* rb = e.rb;
  if (e.inWorld) mBullet->Leave(e.body.get(), e.link);
  e.inWorld = false;
  e.rebuild = false;
  while (e.compound->getNumChildShapes() > 0) e.compound->removeChildShapeByIndex(e.compound->getNumChildShapes() - 1);
  e.shapes.clear();
  Transform& bt = rb->transform();
  Vector3 bodyPos = bt.position();
  Quaternion bodyInv = Quaternion::Inverse(bt.rotation());
  std::vector<Collider*> used;
  for (Collider* c : e.link.children) {
    Transform& t = c->transform();
    Vector3 center;
    btCollisionShape* shape = c->BuildShape(t.lossyScale(), center);
    c->mShapeDirty = false;
    if (!shape) continue;
    e.shapes.emplace_back(shape);
    Vector3 rel = bodyInv * (t.TransformPoint(center) - bodyPos);
    Quaternion relRot = bodyInv * t.rotation();
    e.compound->addChildShape(ToBt(rel, relRot), shape);
    used.push_back(c);
  }
  e.link.children = used;
  e.link.rayLayers = 0;
  for (Collider* c : used) e.link.rayLayers |= LayerBit(c->layer());

  btRigidBody& body = *e.body;
  btCollisionShape* shape = used.empty() ? static_cast<btCollisionShape*>(e.empty.get()) : e.compound.get();
  if (used.size() == 1) {
    // A lone shape at the origin gets its own inertia rather than its bounding box's.
    btTransform ct = e.compound->getChildTransform(0);
    if (ct.getOrigin().length2() < 1e-12f && ct.getRotation().getAngle() < 1e-6f) shape = e.shapes[0].get();
  }
  body.setCollisionShape(shape);
  float mass = rb->mIsKinematic ? 0.0f : std::max(rb->mMass, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (used.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of radius 0.5
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (rb->mIsKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!rb->mDetectCollisions) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  body.setAngularFactor(rb->mFreezeRotation ? 0.0f : 1.0f);
  if (rb->mIsKinematic || !rb->mSleepingAllowed)
    body.forceActivationState(DISABLE_DEACTIVATION);
  else if (body.getActivationState() == DISABLE_DEACTIVATION)
    body.forceActivationState(ACTIVE_TAG);
  e.layer = rb->gameObject()->layer();
  int mask = (used.empty() || !rb->mDetectCollisions) ? 0 : Physics::CollisionMaskOf(e.layer);
  world.addRigidBody(&body, FilterGroup(e.layer), mask);
  body.setGravity(btVector3(0, 0, 0));
  e.inWorld = true;
}

void PhysicsWorld::RefreshFilters() {
  bool matrixChanged = mMatrixVersion != Physics::sMatrixVersion;
  mMatrixVersion = Physics::sMatrixVersion;
  // Nothing to look at while no layer, matrix or collider set has changed since the last full look (a
  // rebuild during that look changes the bodies' parts, so the look after it is full again).
  const uint64_t layers = GameObject::layerVersion();
  if (!matrixChanged && !mDirty && layers == mFilterLayerVersion && mRebuilds == mFilterRebuilds) return;
  mFilterLayerVersion = layers;
  mFilterRebuilds = mRebuilds;
  bool raysChanged = false;
  for (auto& e : mColliderEntries) {
    int layer = e->collider->layer();
    if (!e->object || (!matrixChanged && layer == e->layer)) continue;
    e->layer = layer;
    e->link.rayLayers = LayerBit(layer);
    raysChanged = true;
    if (e->leaf && e->tree != &mBullet->TreeFor(e->link, layer)) {
      e->tree->remove(e->leaf);
      e->tree = &mBullet->TreeFor(e->link, layer);
      e->leaf = e->tree->insert(BoundsOf(*e->object), e.get());
    }
    if (e->link.trigger) continue;  // its filter is read afresh at each test
    mBullet->Leave(e->object.get(), e->link);
    mBullet->world.addCollisionObject(e->object.get(), FilterGroup(layer), Physics::CollisionMaskOf(layer));
  }
  for (auto& e : mBodyEntries) {
    uint32_t rays = 0;
    for (Collider* c : e->link.children)
      if (c) rays |= LayerBit(c->layer());
    raysChanged = raysChanged || rays != e->link.rayLayers;
    e->link.rayLayers = rays;
    int layer = e->rb->gameObject()->layer();
    if (!matrixChanged && layer == e->layer) continue;
    e->rebuild = true;
    mDirty = true;
  }
  // A rebuild gathers the ray targets afresh itself.
  if (mDirty)
    Rebuild();
  else if (raysChanged)
    RefreshRayTargets();
}

void PhysicsWorld::BodyFlagsChanged(Rigidbody* rb) {
  if (BodyEntry* e = EntryOf(rb)) {
    e->rebuild = true;
    mDirty = true;
  }
}

void PhysicsWorld::MassChanged(Rigidbody* rb) {
  BodyEntry* e = EntryOf(rb);
  if (!e || !e->inWorld || e->rebuild || rb->mIsKinematic) return BodyFlagsChanged(rb);
  btRigidBody& body = *e->body;
  btVector3 inertia(0, 0, 0);
  if (e->link.children.empty())
    inertia = btVector3(1, 1, 1) * (0.1f * rb->mMass);
  else
    body.getCollisionShape()->calculateLocalInertia(rb->mMass, inertia);
  body.setMassProps(rb->mMass, inertia);
  body.updateInertiaTensor();
}

void PhysicsWorld::Teleport(Rigidbody* rb) {
  BodyEntry* e = EntryOf(rb);
  if (!e) return;
  Transform& t = rb->transform();
  btTransform tr = ToBt(t.position(), t.rotation());
  e->body->setWorldTransform(tr);
  e->body->setInterpolationWorldTransform(tr);
  e->rayBox.epoch = 0;
  // Awake, it refits its bounds once in the coming step; rays take a body's bounds fresh.
  e->body->activate(true);
  rb->mSyncedStamp = t.changeStamp();
}

void PhysicsWorld::SyncTransforms() {
  Rebuild();
  for (auto& e : mBodyEntries) {
    Rigidbody* rb = e->rb;
    if (rb->transform().changeStamp() != rb->mSyncedStamp) Teleport(rb);
  }
  for (auto& e : mColliderEntries) {
    if (!e->object) continue;
    Transform& t = e->collider->transform();
    uint64_t stamp = t.changeStamp();
    if (stamp == e->stamp) continue;
    e->stamp = stamp;
    btTransform tr = ToBt(t.TransformPoint(e->center), t.rotation());
    e->object->setWorldTransform(tr);
    e->object->setInterpolationWorldTransform(tr);
    e->rayBox.epoch = 0;
    if (!e->link.trigger) mBullet->world.updateSingleAabb(e->object.get());
    if (e->leaf) {
      btDbvtVolume box = BoundsOf(*e->object);
      e->tree->update(e->leaf, box);
    }
  }
}

void PhysicsWorld::OnFrameStart() {
  RefreshFilters();
  SyncTransforms();
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  if (dt <= 0.0f) return;
  mLastDt = dt;
  RefreshFilters();
  SyncTransforms();
  if (mJointsDirty) {
    mJointsDirty = false;
    for (Joint* j : mJoints)
      if (!j->mConstraint && !j->mBroken) BuildJoint(j);
  }
  for (Joint* j : std::vector<Joint*>(mJoints))
    if (j->mConstraint) j->ApplyDrives(dt);

  Vector3 g = Physics::gravity();
  for (auto& e : mBodyEntries) {
    Rigidbody* rb = e->rb;
    btRigidBody& body = *e->body;
    if (rb->mIsKinematic) {
      if (rb->mHasMoveTarget || rb->mHasRotateTarget) {
        // Sweeps from the old placement: Bullet derives the kinematic velocity from the two.
        btTransform tr = body.getWorldTransform();
        if (rb->mHasMoveTarget) tr.setOrigin(ToBt(rb->mMoveTarget));
        if (rb->mHasRotateTarget) tr.setRotation(ToBt(rb->mRotateTarget));
        body.setWorldTransform(tr);
      } else {
        body.setInterpolationWorldTransform(body.getWorldTransform());
      }
      rb->mHasMoveTarget = rb->mHasRotateTarget = false;
      rb->mForce = rb->mAccel = rb->mDeltaV = rb->mTorque = rb->mAngAccel = rb->mDeltaW = Vector3::zero();
      rb->mHasRequests = false;
      e->preV = FromBt(body.getLinearVelocity());
      e->preW = FromBt(body.getAngularVelocity());
      continue;
    }
    if (rb->mHasMoveTarget || rb->mHasRotateTarget) {
      btTransform tr = body.getWorldTransform();
      if (rb->mHasMoveTarget) tr.setOrigin(ToBt(rb->mMoveTarget));
      if (rb->mHasRotateTarget) tr.setRotation(ToBt(rb->mRotateTarget));
      body.setWorldTransform(tr);
      body.setInterpolationWorldTransform(tr);
      rb->mHasMoveTarget = rb->mHasRotateTarget = false;
      body.activate(true);
    }
    rb->ApplyAccumulated(g, dt);
    e->preV = FromBt(body.getLinearVelocity());
    e->preW = FromBt(body.getAngularVelocity());
  }
  ++mPlacementEpoch;  // moves to targets above

  // Placements as the step's own collision detection will see them (before integration).
  FindTriggerContacts();
  mBullet->world.stepSimulation(dt, 0, dt);
  ++mPlacementEpoch;

  WriteBack();
  CheckJoints();
  std::vector<ContactPair> current;
  GatherContacts(current);
  DeliverContacts(current);
}

void PhysicsWorld::WriteBack() {
  for (auto& e : mBodyEntries) {
    Rigidbody* rb = e->rb;
    if (rb->mIsKinematic) {
      // The object follows a body moved with MovePosition.
      const btTransform& tr = e->body->getWorldTransform();
      Transform& t = rb->transform();
      if (rb->mSyncedStamp == t.changeStamp() &&
          (FromBt(tr.getOrigin()) != t.position() || FromBt(tr.getRotation()) != t.rotation())) {
        t.SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
        rb->mSyncedStamp = t.changeStamp();
      }
      continue;
    }
    if (!e->body->isActive()) continue;
    const btTransform& tr = e->body->getWorldTransform();
    Transform& t = rb->transform();
    t.SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()).normalized());
    rb->mSyncedStamp = t.changeStamp();
  }
}

// --- contacts -------------------------------------------------------------------------------------

namespace {

Collider* ColliderOf(const Link* link, int childIndex) {
  if (link->collider) return link->collider;
  if (childIndex >= 0 && childIndex < static_cast<int>(link->children.size())) return link->children[childIndex];
  if (link->children.size() == 1) return link->children[0];
  return nullptr;
}

Vector3 PointVelocity(const BodyEntry* e, const Vector3& p) {
  if (!e) return Vector3::zero();
  Vector3 com = FromBt(e->body->getWorldTransform().getOrigin());
  return e->preV + Vector3::Cross(e->preW, p - com);
}

// Every component on the collider's object and on its body's object (for stays, only those that
// receive them), safe against destruction.
std::vector<WeakRef<Component>> Receivers(Collider* c, bool stay) {
  std::vector<WeakRef<Component>> out;
  if (!c || !c->IsAlive() || c->IsDestroying()) return out;
  // Most touching pairs stay touching with nobody listening: no references taken then.
  const std::vector<Component*>& candidates = stay ? c->stayCandidates() : c->contactCandidates();
  if (candidates.empty()) return out;
  out.reserve(candidates.size());
  for (Component* comp : candidates) out.emplace_back(comp);
  return out;
}

}  // namespace

void PhysicsWorld::GatherContacts(std::vector<ContactPair>& out) {
  mPairIndex.clear();
  GatherManifolds(mBullet->dispatcher, out);
  for (ContactPair& pair : mTriggerContacts) out.push_back(std::move(pair));
  mTriggerContacts.clear();
  // Sorted by their keys, then moved once: a pair carries references and points, costly to shuffle.
  struct Key {
    uint64_t ka, kb;
    size_t at;
  };
  std::vector<Key> keys;
  keys.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i) keys.push_back({out[i].ka, out[i].kb, i});
  std::sort(keys.begin(), keys.end(),
            [](const Key& x, const Key& y) { return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb; });
  std::vector<ContactPair> sorted;
  sorted.reserve(out.size());
  for (const Key& k : keys) sorted.push_back(std::move(out[k.at]));
  out = std::move(sorted);
}

namespace detail {

// A solid shape as triggers see it: a standalone collider's, or one part of a body's compound.
struct SolidPart {
  Collider* collider = nullptr;
  const btCollisionObject* object = nullptr;
  const Link* link = nullptr;
  const btCollisionShape* shape = nullptr;
  btTransform at;
  btDbvtVolume box;
  int group = 0, mask = 0;
};

}  // namespace detail

using detail::SolidPart;

namespace {

void AddSolidParts(const btCollisionObject& object, const Link& link, std::vector<SolidPart>& out) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy || proxy->m_collisionFilterMask == 0) return;  // touches nothing
  SolidPart part;
  part.object = &object;
  part.link = &link;
  part.group = proxy->m_collisionFilterGroup;
  part.mask = proxy->m_collisionFilterMask;
  const btCollisionShape* shape = object.getCollisionShape();
  auto add = [&](Collider* c, const btCollisionShape* s, const btTransform& at) {
    if (!c) return;
    part.collider = c;
    part.shape = s;
    part.at = at;
    btVector3 lo, hi;
    s->getAabb(at, lo, hi);
    part.box = btDbvtVolume::FromMM(lo, hi);
    out.push_back(part);
  };
  if (link.collider) {
    add(link.collider, shape, object.getWorldTransform());
  } else if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(link.children.size()); ++i)
      add(link.children[i], compound->getChildShape(i), object.getWorldTransform() * compound->getChildTransform(i));
  } else if (link.children.size() == 1) {
    add(link.children[0], shape, object.getWorldTransform());
  }
}

}  // namespace

// Every trigger against the solids it may touch, at this step's placements: the moving solids against
// the fixed triggers' tree, the carried triggers against the fixed solids' tree and the moving solids.
// The same pairs a collision world would pair (layers, never a body with itself, two fixed objects
// only where one is carried), tested by shape; the pairs' order comes from sorting them afterwards.
void PhysicsWorld::FindTriggerContacts() {
  mTriggerContacts.clear();
  std::vector<SolidPart>& moving = mMovingParts;
  moving.clear();
  for (BodyEntry* e : mSolidBodies) AddSolidParts(*e->body, e->link, moving);
  for (ColliderEntry* e : mRayMovers) AddSolidParts(*e->object, e->link, moving);

  auto consider = [&](const ColliderEntry& trigger, const SolidPart& solid) {
    const btCollisionObject& t = *trigger.object;
    const int group = FilterGroup(trigger.layer), mask = Physics::CollisionMaskOf(trigger.layer);
    if (!(group & solid.mask) || !(solid.group & mask)) return;
    if (trigger.link.body && trigger.link.body == solid.link->body) return;
    if (!t.isActive() && !solid.object->isActive()) return;
    if (t.isStaticOrKinematicObject() && solid.object->isStaticOrKinematicObject() && !trigger.link.body &&
        !solid.link->body)
      return;
    if (trigger.collider == solid.collider) return;
    if (!ShapesTouch(*t.getCollisionShape(), t.getWorldTransform(), *solid.shape, solid.at, kContactOffset,
                     mBullet->dispatcher))
      return;
    Collider* first = trigger.collider;
    Collider* second = solid.collider;
    if (first->serial() > second->serial()) std::swap(first, second);
    ContactPair& pair = mTriggerContacts.emplace_back();
    pair.a = first;
    pair.b = second;
    pair.ka = first->serial();
    pair.kb = second->serial();
    pair.trigger = true;
  };

  // Only the trees of layers the other side may meet.
  auto eachTree = [](btDbvt* trees, int mask, auto&& fn) {
    ForEachLayerIn(static_cast<uint32_t>(mask), [&](int layer) {
      if (trees[layer].m_root) fn(trees[layer]);
    });
  };
  for (const SolidPart& solid : moving) {
    auto onTrigger = [&](const ColliderEntry& trigger) { consider(trigger, solid); };
    eachTree(mBullet->triggerTrees, solid.mask,
             [&](btDbvt& tree) { ForEachLeafIn(tree.m_root, solid.box, onTrigger); });
  }
  // The moving parts sorted along x, for the carried triggers (the field's radars) to find their few.
  std::vector<const SolidPart*> byX;
  byX.reserve(moving.size());
  float widest = 0.0f;
  for (const SolidPart& part : moving) {
    byX.push_back(&part);
    widest = std::max(widest, part.box.Maxs().x() - part.box.Mins().x());
  }
  std::sort(byX.begin(), byX.end(),
            [](const SolidPart* a, const SolidPart* b) { return a->box.Mins().x() < b->box.Mins().x(); });
  std::vector<SolidPart> fixed;
  for (ColliderEntry* trigger : mMovingTriggers) {
    const btDbvtVolume box = BoundsOf(*trigger->object);
    auto onSolid = [&](const ColliderEntry& entry) {
      fixed.clear();
      AddSolidParts(*entry.object, entry.link, fixed);
      for (const SolidPart& solid : fixed) consider(*trigger, solid);
    };
    eachTree(mBullet->rayTrees, Physics::CollisionMaskOf(trigger->layer),
             [&](btDbvt& tree) { ForEachLeafIn(tree.m_root, box, onSolid); });
    // The moving parts whose bounds start within reach of the trigger's along x.
    auto from = std::lower_bound(byX.begin(), byX.end(), box.Mins().x() - widest,
                                 [](const SolidPart* p, float x) { return p->box.Mins().x() < x; });
    for (auto it = from; it != byX.end() && (*it)->box.Mins().x() <= box.Maxs().x(); ++it)
      if (Intersect(box, (*it)->box)) consider(*trigger, **it);
  }
}

void PhysicsWorld::GatherManifolds(btDispatcher& dispatcher, std::vector<ContactPair>& out) {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto* la = static_cast<const Link*>(m->getBody0()->getUserPointer());
    auto* lb = static_cast<const Link*>(m->getBody1()->getUserPointer());
    if (!la || !lb) continue;
    size_t last = out.size();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kContactOffset) continue;
      Collider* ca = ColliderOf(la, la->collider ? -1 : pt.m_index0);
      Collider* cb = ColliderOf(lb, lb->collider ? -1 : pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool swap = ca->serial() > cb->serial();
      Collider* first = swap ? cb : ca;
      Collider* second = swap ? ca : cb;
      // Serials name colliders uniquely; a manifold's points nearly always go to the pair its last one did.
      uint64_t ka = first->serial(), kb = second->serial();
      ContactPair* pair = nullptr;
      if (last < out.size() && out[last].ka == ka && out[last].kb == kb) pair = &out[last];
      if (!pair) {
        // Looked up only, never walked: the pairs' order is their order in out.
        auto [slot, added] = mPairIndex.try_emplace(PairKey{ka, kb}, out.size());
        if (!added) pair = &out[slot->second];
      }
      if (!pair) {
        out.emplace_back();
        pair = &out.back();
        pair->a = first;
        pair->b = second;
        pair->ka = ka;
        pair->kb = kb;
        pair->trigger = first->isTrigger() || second->isTrigger();
      }
      last = static_cast<size_t>(pair - out.data());
      if (pair->trigger) continue;
      // Bullet's normal points from body 1 to body 0; ours points towards the receiver (a).
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      if (pair->points.empty()) {
        BodyEntry* ea = first->attachedRigidbody() ? EntryOf(first->attachedRigidbody()) : nullptr;
        BodyEntry* eb = second->attachedRigidbody() ? EntryOf(second->attachedRigidbody()) : nullptr;
        pair->relativeVelocity = PointVelocity(eb, point) - PointVelocity(ea, point);
      }
      pair->impulse += normal * pt.getAppliedImpulse();
      pair->points.push_back({point, normal, pt.getDistance(), first, second});
    }
  }
}

void PhysicsWorld::DeliverContacts(std::vector<ContactPair>& current) {
  enum class Phase { kEnter, kStay, kExit };
  struct Event {
    const ContactPair* pair;
    Phase phase;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  while (i < current.size() || j < mPrevious.size()) {
    if (j >= mPrevious.size() || (i < current.size() && current[i] < mPrevious[j])) {
      events.push_back({&current[i++], Phase::kEnter});
    } else if (i >= current.size() || mPrevious[j] < current[i]) {
      events.push_back({&mPrevious[j++], Phase::kExit});
    } else {
      events.push_back({&current[i++], Phase::kStay});
      ++j;
    }
  }

  auto send = [](Collider* self, Collider* other, const ContactPair& p, Phase phase, bool asA) {
    auto receivers = Receivers(self, phase == Phase::kStay);
    if (receivers.empty()) return;
    if (p.trigger) {
      for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c || !other->IsAlive()) continue;
        if (phase == Phase::kEnter)
          c->OnTriggerEnter(other);
        else if (phase == Phase::kStay)
          c->OnTriggerStay(other);
        else
          c->OnTriggerExit(other);
      }
      return;
    }
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = other->gameObject();
    col.relativeVelocity = asA ? p.relativeVelocity : -p.relativeVelocity;
    col.impulse = asA ? p.impulse : -p.impulse;
    col.contacts = p.points;
    if (!asA)
      for (auto& cp : col.contacts) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
    for (auto& ref : receivers) {
      Component* c = ref.get();
      if (!c || !other->IsAlive()) continue;
      if (phase == Phase::kEnter)
        c->OnCollisionEnter(col);
      else if (phase == Phase::kStay)
        c->OnCollisionStay(col);
      else
        c->OnCollisionExit(col);
    }
  };

  for (const Event& ev : events) {
    Collider* a = ev.pair->a.get();
    Collider* b = ev.pair->b.get();
    // A side that is gone gets nothing, and its partner hears nothing about it.
    if (!a || !b) continue;
    send(a, b, *ev.pair, ev.phase, true);
    if ((b = ev.pair->b.get()) && (a = ev.pair->a.get())) send(b, a, *ev.pair, ev.phase, false);
  }
  mPrevious = std::move(current);
}

// --- raycasts -------------------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  const btCollisionObject* object = nullptr;
  btVector3 normal;
  int part = -1, index = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* link = static_cast<const Link*>(obj->getUserPointer());
    return link && !link->trigger && (link->rayLayers & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* link = static_cast<const Link*>(r.m_collisionObject->getUserPointer());
    int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const Collider* c = ColliderOf(link, link->collider ? -1 : idx);
    if (!c) return m_closestHitFraction;
    bool mesh = link->collider && c->isTrigger() == false && dynamic_cast<const MeshCollider*>(c) != nullptr;
    if (!(LayerBit(c->layer()) & mask)) return m_closestHitFraction;
    // A ray that starts inside a solid shape does not hit it.
    if (!mesh && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    object = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
    index = mesh ? idx : -1;
    return r.m_hitFraction;
  }
};

// Slab test of the segment from..to against a box.
bool RayCrossesBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float d = to[i] - from[i];
    if (std::fabs(d) < 1e-12f) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - from[i]) / d, t1 = (hi[i] - from[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
  float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
  float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
  float den = d00 * d11 - d01 * d01;
  if (std::fabs(den) < 1e-20f) return {1, 0, 0};
  float v = (d11 * d20 - d01 * d21) / den;
  float w = (d00 * d21 - d01 * d20) / den;
  return {1.0f - v - w, v, w};
}

// The fixed colliders through their tree, the carried ones and the bodies one by one against their
// bounds: the few moving things never make a ray walk a broadphase that churns every step.
void CastAgainstColliders(btDbvt* inRayTrees, const std::vector<ColliderEntry*>& inMovers, uint32_t inMoverLayers,
                          const std::vector<PhysicsWorld::RayBody>& inBodies, uint32_t inBodyLayers, uint64_t inEpoch,
                          const btVector3& from, const btVector3& to, RayCallback& cb) {
  const btTransform fromT(btMatrix3x3::getIdentity(), from), toT(btMatrix3x3::getIdentity(), to);
  auto cast = [&](btCollisionObject* object) {
    auto* link = static_cast<const Link*>(object->getUserPointer());
    if (!link || link->trigger || !(link->rayLayers & cb.mask)) return;
    btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(), cb);
  };
  // Rays are short: the fixed colliders whose bounds meet the segment's, each then cast exactly.
  const btDbvtVolume segment = btDbvtVolume::FromMM(
      btVector3(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z())),
      btVector3(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z())));
  auto onFixed = [&](const ColliderEntry& e) { cast(e.object.get()); };
  ForEachLayerIn(cb.mask, [&](int layer) {
    if (inRayTrees[layer].m_root) ForEachLeafIn(inRayTrees[layer].m_root, segment, onFixed);
  });
  auto castIfCrossed = [&](btCollisionObject* object, detail::RayBox& cached) {
    auto* link = static_cast<const Link*>(object->getUserPointer());
    if (!link || link->trigger || !(link->rayLayers & cb.mask)) return;
    if (cached.epoch != inEpoch) {
      cached.box = BoundsOf(*object);
      cached.epoch = inEpoch;
    }
    if (RayCrossesBox(from, to, cached.box.Mins(), cached.box.Maxs())) cast(object);
  };
  // A ray for the ground alone meets no body: the lists are passed over whole when no layer matches.
  if (inMoverLayers & cb.mask)
    for (ColliderEntry* e : inMovers) castIfCrossed(e->object.get(), e->rayBox);
  if (!(inBodyLayers & cb.mask)) return;
  for (const PhysicsWorld::RayBody& b : inBodies)
    if (b.layers & cb.mask)
      castIfCrossed(b.object, static_cast<const Link*>(b.object->getUserPointer())->entry->rayBox);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
  Rebuild();
  if (!(maxDistance > 0.0f)) return false;
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() < 0.5f) return false;
  float len = std::min(maxDistance, 1e6f);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
  RayCallback cb;
  cb.mask = static_cast<uint32_t>(layerMask);
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  CastAgainstColliders(mBullet->rayTrees, mRayMovers, mRayMoverLayers, mRayBodies, mRayBodyLayers, mPlacementEpoch,
                       from, to, cb);
  if (!cb.object) return false;
  auto* link = static_cast<const Link*>(cb.object->getUserPointer());
  hit = RaycastHit();
  hit.collider = ColliderOf(link, link->collider ? -1 : cb.index);
  if (link->collider == nullptr) hit.collider = ColliderOf(link, cb.index < 0 ? -1 : cb.index);
  hit.distance = cb.m_closestHitFraction * len;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal).normalized();
  hit.triangleIndex = cb.index;
  if (auto* mesh = dynamic_cast<MeshCollider*>(hit.collider); mesh && cb.index >= 0) {
    Vector3 a, b, c;
    if (mesh->TriangleCorners(cb.index, a, b, c)) {
      // Into the mesh's (scaled) frame.
      Vector3 local = FromBt(cb.object->getWorldTransform().invXform(ToBt(hit.point)));
      hit.barycentricCoordinate = Barycentric(local, a, b, c);
      hit.textureCoord = mesh->InterpolateUV(cb.index, hit.barycentricCoordinate);
    }
  }
  return true;
}

// --- joints ---------------------------------------------------------------------------------------

void PhysicsWorld::BuildJoint(Joint* j) {
  Rigidbody* own = j->GetComponent<Rigidbody>();
  BodyEntry* ea = own ? EntryOf(own) : nullptr;
  if (!ea) return;
  Rigidbody* other = j->connectedBody();
  BodyEntry* eb = other ? EntryOf(other) : nullptr;
  if (other && !eb) return;  // waits until the connected body is in the world
  j->mOwn = own;

  Quaternion frameLocal = j->JointFrameLocal();
  btTransform frameA(ToBt(frameLocal), ToBt(j->mAnchor));
  btTransform worldA = ea->body->getWorldTransform() * frameA;
  btTransform bodyB = eb ? eb->body->getWorldTransform() : btTransform::getIdentity();
  btTransform frameB = bodyB.inverse() * worldA;
  if (j->mAutoConfigure)
    j->mConnectedAnchor = FromBt(frameB.getOrigin());
  else
    frameB.setOrigin(ToBt(j->mConnectedAnchor));
  j->mFrameB = FromBt(frameB.getRotation());

  btRigidBody& b = eb ? *eb->body : btTypedConstraint::getFixedBody();
  auto* c = new btGeneric6DofSpring2Constraint(*ea->body, b, frameA, frameB, RO_XYZ);
  j->ConfigureLimits(*c);
  j->mFeedback = std::make_unique<btJointFeedback>();
  c->setJointFeedback(j->mFeedback.get());
  c->enableFeedback(true);
  j->mConstraint = c;
  mBullet->world.addConstraint(c, !j->mEnableCollision);
  ea->body->activate(true);
  if (eb) eb->body->activate(true);
}

void PhysicsWorld::DropJoint(Joint* j) {
  if (!j->mConstraint) return;
  mBullet->world.removeConstraint(j->mConstraint);
  delete j->mConstraint;
  j->mConstraint = nullptr;
  j->mOwn = nullptr;
  mJointsDirty = true;
}

void PhysicsWorld::CheckJoints() {
  std::vector<WeakRef<Joint>> broken;
  for (Joint* j : mJoints) {
    if (!j->mConstraint) continue;
    const btJointFeedback& fb = *j->mFeedback;
    Vector3 force = FromBt(fb.m_appliedForceBodyA);
    Vector3 anchorA, anchorB;
    Quaternion qa, qb;
    j->WorldFrames(anchorA, qa, anchorB, qb);
    Vector3 com = FromBt(j->mConstraint->getRigidBodyA().getWorldTransform().getOrigin());
    // The torque about the anchor, not the lever of the joint's own force about the centre of mass.
    Vector3 torque = FromBt(fb.m_appliedTorqueBodyA) - Vector3::Cross(anchorA - com, force);
    j->mLastForce = force;
    j->mLastTorque = torque;
    if (force.magnitude() > j->mBreakForce || torque.magnitude() > j->mBreakTorque)
      broken.emplace_back(j);
    else
      j->Project();
  }
  for (auto& ref : broken) {
    Joint* j = ref.get();
    if (!j) continue;
    float force = j->mBreakForce;
    DropJoint(j);
    j->mBroken = true;
    GameObject* g = j->gameObject();
    std::vector<WeakRef<Component>> receivers;
    for (auto& c : g->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers)
      if (Component* c = r.get()) c->OnJointBreak(force);
    if (ref) fw::Destroy(j);
  }
}

}  // namespace fw
