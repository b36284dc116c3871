/*
 * Puts the work of the physics parts in order, so that each one reads what the earlier ones have
 * brought up to date. Frame start and step both refresh the filters, rebuild what is dirty and
 * sync the transforms; the step then prepares joints and bodies, finds triggers, runs Bullet,
 * writes placements back and delivers contacts. Rays and triggers keep lists gathered from the
 * bodies, so a rebuild that changed something gathers them again. Registration calls go straight
 * to the bodies or the joints.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsFilters.h"
#include "engine/physics/PhysicsJoints.h"
#include "engine/physics/PhysicsRays.h"
#include "engine/physics/PhysicsTriggers.h"

namespace fw {

// Members are built in the order the header declares them, which matters here: the bodies, rays
// and joints take references to parts built before them.
PhysicsWorld::PhysicsWorld()
    : mBullet(std::make_unique<detail::BulletWorld>()),
      mBodies(std::make_unique<detail::PhysicsBodies>(*this, *mBullet)),
      mFilters(std::make_unique<detail::PhysicsFilters>()),
      mTriggers(std::make_unique<detail::PhysicsTriggers>()),
      mContacts(std::make_unique<detail::PhysicsContacts>()),
      mRays(std::make_unique<detail::PhysicsRays>(*mBullet, *mBodies)),
      mJoints(std::make_unique<detail::PhysicsJoints>(*this, *mBullet)) {
  sCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Destroying an older world must not unset a newer one that has become current.
  if (sCurrent == this) sCurrent = nullptr;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(mBodies->bodies().size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(mBodies->colliders().size()); }
int PhysicsWorld::jointCount() const { return mJoints->count(); }

// --- registration ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* rb) {
  if (mBodies->Add(rb)) mJoints->MarkDirty();
}

// Joints go before the body, since a Bullet constraint holds references to the bodies it joins.
void PhysicsWorld::Remove(Rigidbody* rb) {
  // No joint is built on a body the world lacks, so this drops nothing when the body is unknown.
  mJoints->DropAllOn(rb);
  if (mBodies->Remove(rb)) mJoints->MarkDirty();
}

void PhysicsWorld::Add(Collider* c) { mBodies->Add(c); }
void PhysicsWorld::Remove(Collider* c) { mBodies->Remove(c); }
void PhysicsWorld::Add(Joint* j) { mJoints->Add(j); }
void PhysicsWorld::Remove(Joint* j) { mJoints->Remove(j); }
void PhysicsWorld::MarkDirty() { mBodies->MarkDirty(); }
void PhysicsWorld::MarkJointDirty(Joint* j) { mJoints->Rebuild(j); }
void PhysicsWorld::Teleport(Rigidbody* rb) { mBodies->Teleport(rb); }
void PhysicsWorld::BodyFlagsChanged(Rigidbody* rb) { mBodies->FlagsChanged(rb); }
void PhysicsWorld::MassChanged(Rigidbody* rb) { mBodies->MassChanged(rb); }

// --- keeping Bullet in step -----------------------------------------------------------------------

void PhysicsWorld::Rebuild() {
  // A world with nothing dirty leaves after one test, so this is cheap enough to call before each
  // raycast.
  if (!mBodies->dirty() || !mBodies->Rebuild()) return;
  mRays->PlacementsMoved();
  mFilters->MatrixSeen(Physics::sMatrixVersion);
  RefreshTargets();
}

void PhysicsWorld::RefreshTargets() {
  mRays->Refresh();
  mTriggers->Refresh(*mBodies);
}

void PhysicsWorld::RefreshFilters() {
  // The dirty flag is read after the filters have run, so a mark made during their refresh is
  // dealt with in the same call.
  const bool raysChanged = mFilters->Refresh(*mBodies, *mBullet, Physics::sMatrixVersion);
  // A rebuild gathers the targets afresh itself.
  if (mBodies->dirty())
    Rebuild();
  else if (raysChanged)
    RefreshTargets();
}

void PhysicsWorld::SyncTransforms() {
  // Rebuilding first lets the sync work on the current Bullet objects.
  Rebuild();
  mBodies->SyncTransforms();
}

void PhysicsWorld::OnFrameStart() {
  RefreshFilters();
  SyncTransforms();
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  // A zero or negative dt skips the whole step, contact calls included, and leaves mLastDt as it
  // was.
  if (dt <= 0.0f) return;
  mLastDt = dt;
  RefreshFilters();
  SyncTransforms();
  mJoints->Prepare(*mBodies, dt);
  mBodies->PrepareStep(Physics::gravity(), dt);
  mRays->PlacementsMoved();  // moves to targets above

  // Placements as the step's own collision detection will see them (before integration).
  mContacts->Begin();
  // This must come after Begin and before the simulation, which moves the bodies away from the
  // placements tested here.
  mTriggers->Find(*mBullet, *mBodies, *mContacts);
  // With zero sub-steps Bullet advances once by the time given and saves no remainder: dt 0.02 is
  // one step of 0.02.
  mBullet->world.stepSimulation(dt, 0, dt);
  // The solver has just moved bodies, so bounds kept since the bump above are stale again.
  mRays->PlacementsMoved();

  mBodies->WriteBack();
  mJoints->Check();
  mContacts->Gather(mBullet->dispatcher, *mBodies);
  // Delivery is last, so the code called for a contact finds placements written back and joints
  // checked.
  mContacts->Deliver();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
  // Pending changes are applied first, so a ray cast between steps does not use outdated target
  // lists.
  Rebuild();
  return mRays->Cast(origin, direction, maxDistance, layerMask, hit);
}

}  // namespace fw
