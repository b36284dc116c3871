#pragma once
// The physics world: a Bullet dynamics world stepped once per fixed step by the main loop, the bodies,
// colliders and joints of the enabled components, and the contact reports delivered after each step.
//
//   fw::PhysicsWorld physics;          // becomes the current physics world
//   loop.AddSubsystem(&physics);
//
// Determinism: everything is kept in creation order and contacts are reported sorted by the creation
// order of the colliders involved.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Object.h"

class btCollisionObject;
class btDispatcher;

namespace fw {

class Collider;
class Rigidbody;
class Joint;

namespace detail {
struct BulletParts;
struct BodyEntry;
struct ColliderEntry;
struct ContactPair;
struct SolidPart;
}  // namespace detail

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world new components join; the most recently created one.
  static PhysicsWorld* Current() { return sCurrent; }
  static void SetCurrent(PhysicsWorld* w) { sCurrent = w; }

  void OnFrameStart() override;
  // Steps the simulation once by exactly dt, then delivers the contact calls.
  void OnPhysicsStep(float dt) override;

  void SyncTransforms();
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit);

  int bodyCount() const { return static_cast<int>(mBodies.size()); }
  int colliderCount() const { return static_cast<int>(mColliders.size()); }
  int jointCount() const { return static_cast<int>(mJoints.size()); }

  // A body a ray may hit: the layers of its parts and its Bullet object.
  struct RayBody {
    uint32_t layers = 0;
    btCollisionObject* object = nullptr;
  };

  // Component registration (OnEnable / OnDisable).
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Joint* joint);
  void Remove(Joint* joint);
  void MarkDirty() { mDirty = true; }
  void MarkJointDirty(Joint* joint);
  // Keeps the Bullet body in step with a placement set on the Rigidbody.
  void Teleport(Rigidbody* body);
  void BodyFlagsChanged(Rigidbody* body);
  // New mass and inertia without taking the body out of the world.
  void MassChanged(Rigidbody* body);

  // Serial numbers in creation order, shared by all kinds.
  static uint64_t NextSerial() { return ++sSerial; }

 private:
  void Rebuild();
  void RebuildBody(detail::BodyEntry& e);
  void RefreshFilters();
  void BuildJoint(Joint* joint);
  void DropJoint(Joint* joint);
  void WriteBack();
  void CheckJoints();
  void RefreshRayTargets();
  void FindTriggerContacts();
  void GatherContacts(std::vector<detail::ContactPair>& out);
  void GatherManifolds(btDispatcher& dispatcher, std::vector<detail::ContactPair>& out);
  void DeliverContacts(std::vector<detail::ContactPair>& current);
  detail::BodyEntry* EntryOf(const Rigidbody* body);
  Rigidbody* OwnerOf(const Collider* c) const;

  static inline PhysicsWorld* sCurrent = nullptr;
  static inline uint64_t sSerial = 0;

  std::unique_ptr<detail::BulletParts> mBullet;
  std::vector<Rigidbody*> mBodies;    // creation order
  std::vector<Collider*> mColliders;  // creation order
  std::vector<Joint*> mJoints;        // creation order
  std::vector<std::unique_ptr<detail::BodyEntry>> mBodyEntries;
  std::vector<std::unique_ptr<detail::ColliderEntry>> mColliderEntries;
  std::vector<detail::ContactPair> mPrevious;
  std::vector<detail::ColliderEntry*> mRayMovers;       // solid colliders carried by bodies, creation order
  std::vector<detail::ColliderEntry*> mMovingTriggers;  // triggers carried by bodies, creation order
  std::vector<detail::ContactPair> mTriggerContacts;    // found before the step, delivered after it
  std::vector<detail::SolidPart> mMovingParts;          // kept for its storage
  std::vector<RayBody> mRayBodies;                      // creation order
  uint32_t mRayMoverLayers = 0, mRayBodyLayers = 0;     // every layer the two lists may be hit on
  std::vector<detail::BodyEntry*> mSolidBodies;         // bodies that touch something, creation order
  // Where this step's pair of two collider serials sits in the gathered list.
  struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };
  std::unordered_map<PairKey, size_t, PairKeyHash> mPairIndex;
  // Bumped whenever the step or a rebuild may have moved any object; a single body's move (a
  // teleport) forgets only that body's kept ray bounds.
  uint64_t mPlacementEpoch = 1;
  uint64_t mRebuilds = 0;
  // What RefreshFilters last looked at in full.
  uint64_t mFilterLayerVersion = ~0ull;
  uint64_t mFilterRebuilds = ~0ull;
  bool mDirty = false;
  bool mJointsDirty = false;
  int mMatrixVersion = -1;
  float mLastDt = 0.02f;
};

}  // namespace fw
