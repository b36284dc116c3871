/*
 * Mirrors registered bodies and colliders as Bullet objects and carries placements both ways.
 * Joining, leaving and flag changes mostly just set mDirty; Rebuild then sorts the colliders into
 * compound parts and standalone objects and remakes what no longer fits. Around a step,
 * SyncTransforms pushes moved transforms in, PrepareStep applies requests, and WriteBack copies
 * results out. Change stamps tie these together: a stamp that differs from the saved one means
 * that something else moved the transform.
 */
#include "engine/physics/PhysicsBodies.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Assert.h"
#include "engine/scene/GameObject.h"

namespace fw::detail {

PhysicsBodies::~PhysicsBodies() {
  for (auto& e : mColliderEntries)
    if (e->object) mBullet.Leave(e->object.get(), e->link);
  for (auto& e : mBodyEntries) {
    if (e->inWorld) mBullet.Leave(e->body.get(), e->link);
    e->rb->mBody = nullptr;
    e->rb->mPhysics = nullptr;
  }
  for (Collider* c : mColliders) c->mPhysics = nullptr;
  // Destroying an entry removes its leaf from a tree inside mBullet, so the BulletWorld must
  // outlive this object.
  mColliderEntries.clear();
  mBodyEntries.clear();
}

// --- registration ---------------------------------------------------------------------------------

bool PhysicsBodies::Add(Rigidbody* rb) {
  const bool known = std::find(mBodies.begin(), mBodies.end(), rb) != mBodies.end();
  FW_ASSERT(!known, "a body joins the physics world twice");
  if (known) return false;
  // Sorting by serial keeps creation order even for a body that joins late: with serials 3 and 7
  // present, 5 goes between them.
  auto it = std::upper_bound(mBodies.begin(), mBodies.end(), rb,
                             [](const Rigidbody* a, const Rigidbody* b) { return a->serial() < b->serial(); });
  mBodies.insert(it, rb);
  rb->mPhysics = &mWorld;
  auto e = std::make_unique<BodyEntry>();
  e->rb = rb;
  // Bullet needs a shape from the start; this empty one serves until the rebuild, and afterwards
  // whenever the body has no usable colliders.
  e->empty = std::make_unique<btEmptyShape>();
  e->compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mMass, nullptr, e->empty.get());
  e->body = std::make_unique<btRigidBody>(info);
  // Bullet must add no gravity of its own, because PrepareStep hands gravity to ApplyAccumulated
  // and it would otherwise count twice.
  e->body->setFlags(e->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  e->body->setGravity(btVector3(0, 0, 0));
  e->body->setDamping(0, 0);
  e->body->setSleepingThresholds(0.05f, 0.05f);
  e->link.body = rb;
  e->link.entry = e.get();
  // EntryOf finds the entry through this pointer. The entry lives on the heap, so the link's
  // address stays valid when the vector below shifts its elements.
  e->body->setUserPointer(&e->link);
  Transform& t = rb->transform();
  e->body->setWorldTransform(ToBt(t.position(), t.rotation()));
  e->body->setInterpolationWorldTransform(e->body->getWorldTransform());
  e->body->setLinearVelocity(ToBt(rb->mVelocity));
  e->body->setAngularVelocity(ToBt(rb->mAngularVelocity));
  // The body was just placed from this transform, so the next SyncTransforms must not teleport it
  // again.
  rb->mSyncedStamp = t.changeStamp();
  rb->mBody = e->body.get();
  auto pos = std::upper_bound(mBodyEntries.begin(), mBodyEntries.end(), rb->serial(),
                              [](uint64_t s, const auto& x) { return s < x->rb->serial(); });
  mBodyEntries.insert(pos, std::move(e));
  mDirty = true;
  return true;
}

bool PhysicsBodies::Remove(Rigidbody* rb) {
  auto it = std::find(mBodies.begin(), mBodies.end(), rb);
  FW_ASSERT(it != mBodies.end(), "a body leaves a physics world it never joined");
  if (it == mBodies.end()) return false;
  mBodies.erase(it);
  for (size_t i = 0; i < mBodyEntries.size(); ++i) {
    BodyEntry& e = *mBodyEntries[i];
    if (e.rb != rb) continue;
    // The velocities go back to the component before the Bullet body dies; Add reads them again,
    // so a body that leaves and rejoins keeps its motion.
    rb->mVelocity = FromBt(e.body->getLinearVelocity());
    rb->mAngularVelocity = FromBt(e.body->getAngularVelocity());
    if (e.inWorld) mBullet.Leave(e.body.get(), e.link);
    rb->mBody = nullptr;
    mBodyEntries.erase(mBodyEntries.begin() + static_cast<long>(i));
    break;
  }
  rb->mPhysics = nullptr;
  // The body's former colliders need a new place: at the next rebuild OwnerOf finds them a body
  // higher up, or none, which makes them fixed.
  mDirty = true;
  return true;
}

void PhysicsBodies::Add(Collider* c) {
  const bool known = std::find(mColliders.begin(), mColliders.end(), c) != mColliders.end();
  FW_ASSERT(!known, "a collider joins the physics world twice");
  if (known) return;
  auto it = std::upper_bound(mColliders.begin(), mColliders.end(), c,
                             [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  mColliders.insert(it, c);
  c->mPhysics = &mWorld;
  mDirty = true;
}

void PhysicsBodies::Remove(Collider* c) {
  auto it = std::find(mColliders.begin(), mColliders.end(), c);
  FW_ASSERT(it != mColliders.end(), "a collider leaves a physics world it never joined");
  if (it == mColliders.end()) return;
  mColliders.erase(it);
  c->mPhysics = nullptr;
  // Drop its Bullet object now: the component may be about to die.
  for (size_t i = 0; i < mColliderEntries.size(); ++i)
    if (mColliderEntries[i]->collider == c) {
      // The object must leave Bullet before the erase destroys it; the entry's destructor takes
      // care of the tree leaf.
      if (ColliderEntry& e = *mColliderEntries[i]; e.object) mBullet.Leave(e.object.get(), e.link);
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

// The nearest body wins, starting at the collider's own object and going up through its parents. A
// body not registered with this world is passed over and the search continues above it.
Rigidbody* PhysicsBodies::OwnerOf(const Collider* c) const {
  for (GameObject* g = c->gameObject(); g; g = g->parent())
    for (Rigidbody* rb : g->GetComponents<Rigidbody>())
      if (rb->mPhysics == &mWorld) return rb;
  return nullptr;
}

// --- rebuilding -----------------------------------------------------------------------------------

bool PhysicsBodies::Rebuild() {
  if (!mDirty) return false;
  // Cleared before the work, so that a mark made while the steps run survives to the next call.
  mDirty = false;
  ++mRebuilds;
  // The order matters: children is indexed like mBodyEntries, which must not change until
  // RebuildChangedBodies has used it, and SortCarried stores raw pointers to the entries that
  // RebuildStandalone has just settled.
  const Placement placement = PlaceColliders();
  RebuildStandalone(placement.standalone);
  SortCarried();
  RebuildChangedBodies(placement.children);
  return true;
}

PhysicsBodies::Placement PhysicsBodies::PlaceColliders() const {
  Placement out;
  out.children.resize(mBodyEntries.size());
  for (Collider* c : mColliders) {
    Rigidbody* owner = OwnerOf(c);
    // Bullet's no-response flag belongs to a whole object, so a trigger cannot be one part of a
    // solid compound. For a body with a box and a trigger, the box goes into children and the
    // trigger into standalone, with the body as its owner.
    if (owner && !c->isTrigger() && !c->isMesh()) {
      for (size_t i = 0; i < mBodyEntries.size(); ++i)
        if (mBodyEntries[i]->rb == owner) out.children[i].push_back(c);
    } else {
      out.standalone.emplace_back(c, owner);
    }
  }
  return out;
}

// Keeps the objects that still fit their collider, drops the rest and makes the missing ones.
void PhysicsBodies::RebuildStandalone(const std::vector<std::pair<Collider*, Rigidbody*>>& standalone) {
  std::vector<std::unique_ptr<ColliderEntry>> kept;
  for (auto& e : mColliderEntries) {
    auto it = std::find_if(standalone.begin(), standalone.end(), [&](auto& s) { return s.first == e->collider; });
    // The owner decides between kinematic and static and whether there is a tree leaf, and the
    // trigger flag decides whether the object enters the Bullet world, so a change of either needs
    // a new object.
    bool fits = it != standalone.end() && it->second == e->owner && !e->collider->mShapeDirty &&
                e->link.trigger == e->collider->isTrigger();
    if (fits) {
      kept.push_back(std::move(e));
    } else if (e->object) {
      mBullet.Leave(e->object.get(), e->link);
    }
  }
  // The kept entries have been moved out, so this destroys only the rejected ones, whose objects
  // have already left Bullet.
  mColliderEntries.clear();
  for (auto& [c, owner] : standalone) {
    // Entries already moved on leave null pointers in kept, hence the test of e. Following
    // standalone's order keeps the result in creation order.
    auto it = std::find_if(kept.begin(), kept.end(), [c = c](auto& e) { return e && e->collider == c; });
    if (it != kept.end())
      mColliderEntries.push_back(std::move(*it));
    else
      mColliderEntries.push_back(MakeStandalone(c, owner));
  }
}

std::unique_ptr<ColliderEntry> PhysicsBodies::MakeStandalone(Collider* c, Rigidbody* owner) {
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
  // The entry is kept even without a shape, so later rebuilds find that it fits and do not build
  // it again until the collider is marked dirty.
  if (!e->shape) return e;
  e->link.rayTree = c->rayTree();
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
  // BuildShape reports the centre in the collider's local space, so it passes through the
  // transform to give the object's world origin.
  btTransform tr = ToBt(t.TransformPoint(e->center), t.rotation());
  e->object->setWorldTransform(tr);
  e->object->setInterpolationWorldTransform(tr);
  e->stamp = t.changeStamp();
  if (!e->link.trigger)
    mBullet.world.addCollisionObject(e->object.get(), FilterGroup(e->layer), Physics::CollisionMaskOf(e->layer));
  // Only fixed colliders get a leaf; SortCarried relies on its absence to recognise the ones
  // carried by a body.
  if (!owner) {
    e->tree = &mBullet.TreeFor(e->link, e->layer);
    e->leaf = e->tree->insert(BoundsOf(*e->object), e.get());
    e->treesVersion = &mBullet.treesVersion;
    ++mBullet.treesVersion;
  }
  return e;
}

// Colliders carried by a body move with it: rays and triggers test the few of them one by one.
void PhysicsBodies::SortCarried() {
  mCarriedSolids.clear();
  mCarriedTriggers.clear();
  for (auto& e : mColliderEntries) {
    if (!e->object || e->leaf) continue;
    (e->link.trigger ? mCarriedTriggers : mCarriedSolids).push_back(e.get());
  }
}

// Bodies whose colliders changed get a new compound shape.
void PhysicsBodies::RebuildChangedBodies(const std::vector<std::vector<Collider*>>& children) {
  for (size_t i = 0; i < mBodyEntries.size(); ++i) {
    BodyEntry& e = *mBodyEntries[i];
    bool changed = e.rebuild || children[i] != e.link.children;
    for (Collider* c : children[i]) changed = changed || c->mShapeDirty;
    // A new body has no changed children if it has no colliders, but it still has to enter the
    // world once.
    if (!changed && e.inWorld) continue;
    e.link.children = children[i];
    RebuildBody(e);
  }
}

void PhysicsBodies::RebuildBody(BodyEntry& e) {
  // The body leaves first because its parts are about to be destroyed. It may still point at one
  // of them as its shape until PutBodyInWorld sets the new one.
  if (e.inWorld) mBullet.Leave(e.body.get(), e.link);
  e.inWorld = false;
  e.rebuild = false;
  RebuildCompound(e);
  PutBodyInWorld(e);
}

// The body's colliders as the compound's parts, in the body's frame; those without a shape left out.
void PhysicsBodies::RebuildCompound(BodyEntry& e) {
  while (e.compound->getNumChildShapes() > 0) e.compound->removeChildShapeByIndex(e.compound->getNumChildShapes() - 1);
  // The compound holds plain pointers to these shapes, so they may be freed only after it has been
  // emptied.
  e.shapes.clear();
  Transform& bt = e.rb->transform();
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
    // World offsets are turned into the body's frame: with the body at (10, 0, 0) turned 180
    // degrees about y, a centre at (12, 0, 0) is 2 away along x and becomes (-2, 0, 0).
    Vector3 rel = bodyInv * (t.TransformPoint(center) - bodyPos);
    Quaternion relRot = bodyInv * t.rotation();
    e.compound->addChildShape(ToBt(rel, relRot), shape);
    used.push_back(c);
  }
  // Dropping colliders without a shape keeps entry i of children matched to part i of the
  // compound, the index by which contacts look up their collider.
  e.link.children = used;
  e.link.rayLayers = 0;
  // Rays may hit a part on any of these layers, while the collision filter goes by the layer of
  // the body's own object.
  for (Collider* c : used) e.link.rayLayers |= LayerBit(c->layer());
}

// The shape, mass, flags and filter of a body whose parts are built, and the body into the world.
void PhysicsBodies::PutBodyInWorld(BodyEntry& e) {
  Rigidbody* rb = e.rb;
  const bool none = e.link.children.empty();
  btRigidBody& body = *e.body;
  btCollisionShape* shape = none ? static_cast<btCollisionShape*>(e.empty.get()) : e.compound.get();
  if (e.link.children.size() == 1) {
    // A lone shape at the origin gets its own inertia rather than its bounding box's.
    btTransform ct = e.compound->getChildTransform(0);
    // The length is squared, so 1e-12 allows an offset of up to a millionth of a unit.
    if (ct.getOrigin().length2() < 1e-12f && ct.getRotation().getAngle() < 1e-6f) shape = e.shapes[0].get();
  }
  body.setCollisionShape(shape);
  // Bullet takes zero mass as immovable. That suits a kinematic body, but a dynamic one is held at
  // 1e-7 or more so that it still moves.
  float mass = rb->mIsKinematic ? 0.0f : std::max(rb->mMass, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    // A solid ball has inertia 2/5 m r², which for r = 0.5 is 0.1 m; a mass of 2 gives 0.2 on each
    // axis.
    if (none)
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of radius 0.5
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Both flags were cleared above, so a body that stops being kinematic or detects collisions
  // again loses the old state. The flags are read after setMassProps because that call changes the
  // static flag by the mass.
  if (rb->mIsKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!rb->mDetectCollisions) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  body.setAngularFactor(rb->mFreezeRotation ? 0.0f : 1.0f);
  // Bullet's plain setActivationState will not leave DISABLE_DEACTIVATION, so the state is forced,
  // and a body allowed to sleep again is first put back to active.
  if (rb->mIsKinematic || !rb->mSleepingAllowed)
    body.forceActivationState(DISABLE_DEACTIVATION);
  else if (body.getActivationState() == DISABLE_DEACTIVATION)
    body.forceActivationState(ACTIVE_TAG);
  e.layer = rb->gameObject()->layer();
  // A zero mask matches no group, so a body without parts or with detection off still moves but
  // pairs with nothing.
  int mask = (none || !rb->mDetectCollisions) ? 0 : Physics::CollisionMaskOf(e.layer);
  mBullet.world.addRigidBody(&body, FilterGroup(e.layer), mask);
  body.setGravity(btVector3(0, 0, 0));
  e.inWorld = true;
}

// Nothing reaches Bullet here: the next rebuild reads the component's flags anew. A body without
// an entry needs no mark, as joining builds it from scratch.
void PhysicsBodies::FlagsChanged(Rigidbody* rb) {
  if (BodyEntry* e = EntryOf(rb)) {
    e->rebuild = true;
    mDirty = true;
  }
}

void PhysicsBodies::MassChanged(Rigidbody* rb) {
  BodyEntry* e = EntryOf(rb);
  // The short way below updates mass and inertia while the body stays in the world. It needs a
  // settled dynamic body; otherwise the change waits for a rebuild, which sets the mass anyway.
  if (!e || !e->inWorld || e->rebuild || rb->mIsKinematic) return FlagsChanged(rb);
  btRigidBody& body = *e->body;
  btVector3 inertia(0, 0, 0);
  if (e->link.children.empty())
    inertia = btVector3(1, 1, 1) * (0.1f * rb->mMass);
  else
    body.getCollisionShape()->calculateLocalInertia(rb->mMass, inertia);
  body.setMassProps(rb->mMass, inertia);
  body.updateInertiaTensor();
}

// --- transforms -----------------------------------------------------------------------------------

void PhysicsBodies::Teleport(Rigidbody* rb) {
  BodyEntry* e = EntryOf(rb);
  if (!e) return;
  Transform& t = rb->transform();
  btTransform tr = ToBt(t.position(), t.rotation());
  e->body->setWorldTransform(tr);
  // Both transforms get the new placement, so the jump is not taken for motion.
  e->body->setInterpolationWorldTransform(tr);
  // Epoch 0 marks the cached ray bounds as not taken, so the next ray cannot use those of the old
  // place.
  e->rayBox.epoch = 0;
  // Awake, it refits its bounds once in the coming step; rays take a body's bounds fresh.
  e->body->activate(true);
  // Without this, the next SyncTransforms would teleport the body again and wake it.
  rb->mSyncedStamp = t.changeStamp();
}

void PhysicsBodies::SyncTransforms() {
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
    // Fixed solids sleep and a step skips their bounds, so they must be refreshed here. A trigger
    // is not in the Bullet world and has no bounds there.
    if (!e->link.trigger) mBullet.world.updateSingleAabb(e->object.get());
    if (e->leaf) {
      btDbvtVolume box = BoundsOf(*e->object);
      e->tree->update(e->leaf, box);
      // The count tells users of the trees that a leaf has moved, just as it does when one is
      // added or removed.
      ++mBullet.treesVersion;
    }
  }
}

void PhysicsBodies::PrepareStep(const Vector3& gravity, float dt) {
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
        // With no target, equal transforms give zero velocity, which stops a body that was moved
        // in the previous step.
        body.setInterpolationWorldTransform(body.getWorldTransform());
      }
      rb->mHasMoveTarget = rb->mHasRotateTarget = false;
      // Forces do not act on a kinematic body. They are dropped here so that they cannot pile up
      // and all strike once it turns dynamic.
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
      // A dynamic body jumps to its target instead of sweeping, so no velocity comes from the
      // move. Waking it below matters because WriteBack skips sleeping bodies.
      body.setInterpolationWorldTransform(tr);
      rb->mHasMoveTarget = rb->mHasRotateTarget = false;
      body.activate(true);
    }
    // This must come before the velocities are noted: preV and preW are what contacts use for the
    // relative velocity, and they have to include this step's requests.
    rb->ApplyAccumulated(gravity, dt);
    e->preV = FromBt(body.getLinearVelocity());
    e->preW = FromBt(body.getAngularVelocity());
  }
}

void PhysicsBodies::WriteBack() {
  for (auto& e : mBodyEntries) {
    Rigidbody* rb = e->rb;
    if (rb->mIsKinematic) {
      // The object follows a body moved with MovePosition.
      const btTransform& tr = e->body->getWorldTransform();
      Transform& t = rb->transform();
      // A differing stamp means that the transform was moved since the last sync; that move wins
      // and reaches Bullet at the next SyncTransforms. Comparing placements avoids touching the
      // transform of a body that stood still.
      if (rb->mSyncedStamp == t.changeStamp() &&
          (FromBt(tr.getOrigin()) != t.position() || FromBt(tr.getRotation()) != t.rotation())) {
        t.SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
        rb->mSyncedStamp = t.changeStamp();
      }
      continue;
    }
    // A sleeping body has not moved, so its transform and stamp are left alone.
    if (!e->body->isActive()) continue;
    const btTransform& tr = e->body->getWorldTransform();
    Transform& t = rb->transform();
    t.SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()).normalized());
    // Setting the transform changes its stamp. Saving the new one keeps this write from looking
    // like an outside move, which would teleport and wake the body before each step.
    rb->mSyncedStamp = t.changeStamp();
  }
}

}  // namespace fw::detail
