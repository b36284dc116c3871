#pragma once
// The touching pairs of a step and their calls. The trigger pairs found before the step and, after
// it, the solver's manifolds become pairs of colliders with their points. The calls go in the order
// of the colliders' creation (their serials): a merge of the previous step's sorted pairs with this
// step's new ones tells enter, stay and exit apart. Delivery hands each side the other, a side that
// was destroyed meanwhile getting nothing and its partner hearing nothing of it.
//
// A race keeps hundreds of pairs touching every step, so a pair keeps its record while it touches
// (found again through a table by its serials), only new pairs are sorted, and nothing is allocated
// once the storage has grown to the largest step: records, points, lists and the call's collision
// are all kept from step to step.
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

class PhysicsContacts {
 public:
  // Starts a step.
  void Begin();
  // A trigger pair found before the step, the collider of lower serial first.
  void AddTrigger(Collider* first, Collider* second, uint64_t firstSerial, uint64_t secondSerial);
  // The solver's pairs after the step, then the step's calls in order.
  void Gather(btDispatcher& dispatcher, const PhysicsBodies& bodies);
  // The enter, stay and exit calls.
  void Deliver();

 private:
  static constexpr uint32_t kNone = ~0u;
  enum class Phase : uint8_t { kEnter, kStay, kExit };
  struct Event {
    uint32_t slot;
    Phase phase;
  };
  // Where a pair of serials keeps its record: open addressing, at most half full.
  struct Entry {
    uint64_t ka = 0, kb = 0;
    uint32_t slot = kNone;
  };
  // A pair in a list: its serials beside its slot, so that sorting and merging read the list alone.
  struct Keyed {
    uint64_t ka, kb;
    uint32_t slot;
    bool operator<(const Keyed& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
  };
  // What a step asks of every touching pair, kept apart from the records so that a pair staying in
  // touch with nobody listening costs a few bytes: the step it last touched in, and whether its stay
  // calls reach anyone, as known while the scene's structure and the stay receivers stand.
  struct Mark {
    uint64_t step = 0;
    uint64_t structure = 0, stayReceivers = 0;
    bool trigger = false;
    bool silent = false;
  };

  void GatherManifold(const btPersistentManifold& m, const PhysicsBodies& bodies);
  // The step's record of a touching pair, made when the pair is new.
  uint32_t Touch(Collider* first, Collider* second, uint64_t ka, uint64_t kb, bool trigger);
  static void AddPoint(ContactPair& pair, const btManifoldPoint& pt, Collider* first, Collider* second, bool swap,
                       const PhysicsBodies& bodies);
  void Order();
  size_t Home(uint64_t ka, uint64_t kb) const;
  uint32_t& EntryFor(uint64_t ka, uint64_t kb);
  void Reindex(size_t size);
  void Erase(uint64_t ka, uint64_t kb);
  // Whether the side had anyone to call.
  bool Send(Collider* self, Collider* other, const ContactPair& p, Phase phase, bool asA);
  void SendCollision(Collider* other, const ContactPair& p, Phase phase, bool asA);

  uint64_t mStep = 0;
  std::vector<ContactPair> mSlots;
  std::vector<Mark> mMarks;  // by slot
  std::vector<uint32_t> mFree;
  std::vector<Entry> mTable;
  size_t mIndexed = 0;
  std::vector<Keyed> mSorted, mSortedNext;  // the touching pairs by serials
  std::vector<Keyed> mFresh;                // this step's new pairs
  std::vector<uint32_t> mGone;              // pairs that ended this step, freed after their calls
  std::vector<Event> mEvents;
  // The receivers of one call, safe against destruction, and the collision it hands them.
  std::vector<WeakRef<Component>> mReceivers;
  Collision mCollision;
};

}  // namespace detail
}  // namespace fw
