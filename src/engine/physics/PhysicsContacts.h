#pragma once
// The touching pairs of a step and their calls. The trigger pairs found before the step and, after
// it, the solver's manifolds become pairs of colliders with their points; the pairs are sorted by the
// creation order of their colliders, and a merge against the previous step's sorted list tells enter,
// stay and exit apart without a lookup. Delivery hands each side the other, a side that was destroyed
// meanwhile getting nothing and its partner hearing nothing of it.
//
// A race keeps hundreds of pairs touching every step, so nothing here is made afresh per step: the
// pairs, their points, the sort keys and the call's collision live in storage kept from step to step.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

class btDispatcher;
class btPersistentManifold;
class btManifoldPoint;

namespace fw {

class Collider;

namespace detail {

class PhysicsBodies;
struct Link;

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

// One step's pairs: slots kept with their points' storage, used in order of discovery, and the order
// by the colliders' serials with a table from a pair's serials to its place in that order.
class ContactPairList {
 public:
  static constexpr uint32_t kNone = ~0u;
  // Forgets the pairs, keeping their storage.
  void Clear();
  // A pair of two colliders, first the one of lower serial, without its references.
  ContactPair& Add(Collider* first, Collider* second);
  size_t size() const { return mUsed; }
  ContactPair& operator[](size_t i) { return mSlots[i]; }
  const ContactPair& operator[](size_t i) const { return mSlots[i]; }
  // The slot at a place in the sorted order, set by OrderAfter.
  uint32_t sorted(size_t i) const { return mOrder[i]; }
  // The place in the sorted order of the pair of these serials, or kNone.
  uint32_t Find(uint64_t ka, uint64_t kb) const;

 private:
  friend class PhysicsContacts;
  void Index();
  size_t Probe(uint64_t ka, uint64_t kb) const;

  std::vector<ContactPair> mSlots;
  size_t mUsed = 0;
  std::vector<uint32_t> mOrder;
  std::vector<uint32_t> mTable;  // open addressing: a place in the order plus one, 0 when empty
};

class PhysicsContacts {
 public:
  // Starts a step's list.
  void Begin();
  // A trigger pair found before the step.
  void AddTrigger(Collider* first, Collider* second);
  // The solver's pairs after the step, then the whole list sorted.
  void Gather(btDispatcher& dispatcher, const PhysicsBodies& bodies);
  // The enter, stay and exit calls against the previous step's pairs; the current list becomes the previous.
  void Deliver();

 private:
  void GatherManifold(const btPersistentManifold& m, const PhysicsBodies& bodies);
  ContactPair& PairFor(Collider* first, Collider* second, size_t last);
  ContactPair& NewPair(Collider* first, Collider* second);
  static void AddPoint(ContactPair& pair, const btManifoldPoint& pt, Collider* first, Collider* second, bool swap,
                       const PhysicsBodies& bodies);
  enum class Phase : uint8_t { kEnter, kStay, kExit };
  // The step's calls in order, found against the previous step's list, which also gives the sorted
  // order of this one.
  void Order();
  void Send(Collider* self, Collider* other, const ContactPair& p, Phase phase, bool asA);
  void SendCollision(Collider* other, const ContactPair& p, Phase phase, bool asA);

  ContactPairList mCurrent, mPrevious;
  struct Event {
    uint32_t at;  // a slot of the previous list for an exit, else of the current one
    Phase phase;
  };
  std::vector<Event> mEvents;
  std::vector<uint32_t> mStillThere;  // by place in the previous order: the pair's slot now, or kNone
  std::vector<uint32_t> mFresh;       // slots of pairs new this step
  // Where this step's solver pair of two collider serials sits in the list: open addressing over
  // slot numbers, cleared each step (0: empty, else the pair's index plus one).
  std::vector<uint32_t> mPairIndex;
  size_t mIndexed = 0;
  void IndexGrow();
  uint32_t* IndexSlot(uint64_t ka, uint64_t kb);
  // The receivers of one call, safe against destruction, and the collision it hands them.
  std::vector<WeakRef<Component>> mReceivers;
  Collision mCollision;
};

}  // namespace detail
}  // namespace fw
