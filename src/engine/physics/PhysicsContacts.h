#pragma once
// The touching pairs of a step and their calls. After the step the solver's manifolds become pairs of
// colliders with their points, joined by the trigger pairs found before it; the pairs are sorted by
// the creation order of their colliders, and a merge against the previous step's sorted list tells
// enter, stay and exit apart without a lookup. Delivery hands each side the other, a side that was
// destroyed meanwhile getting nothing and its partner hearing nothing of it.
#include <cstdint>
#include <functional>
#include <unordered_map>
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
  // This step's pairs into out, sorted: the solver's, then the trigger pairs (taken, leaving triggers empty).
  void Gather(btDispatcher& dispatcher, const PhysicsBodies& bodies, std::vector<ContactPair>& triggers,
              std::vector<ContactPair>& out);
  // The enter, stay and exit calls against the previous step's pairs; current becomes the previous.
  void Deliver(std::vector<ContactPair>& current);

 private:
  void GatherManifold(const btPersistentManifold& m, const PhysicsBodies& bodies, std::vector<ContactPair>& out);
  ContactPair& PairFor(Collider* first, Collider* second, size_t last, std::vector<ContactPair>& out);
  static void AddPoint(ContactPair& pair, const btManifoldPoint& pt, Collider* first, Collider* second, bool swap,
                       const PhysicsBodies& bodies);
  static void SortByKeys(std::vector<ContactPair>& pairs);

  std::vector<ContactPair> mPrevious;
  // Where this step's pair of two collider serials sits in the gathered list.
  struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };
  std::unordered_map<PairKey, size_t, PairKeyHash> mPairIndex;
};

}  // namespace detail
}  // namespace fw
