#pragma once
// Trigger contacts, found before each step at the placements the step's own collision detection sees.
// Triggers sit in no Bullet world: the moving solids walk the fixed triggers' trees, and the few
// triggers carried by bodies walk the fixed solids' trees and a list of the moving solids sorted
// along x. The pairs are the ones a collision world would make (layers, never a body with itself, two
// fixed objects only where one is carried), tested shape against shape; their order comes from the
// sort that joins them to the solver's contacts.
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsContacts.h"

namespace fw::detail {

class PhysicsBodies;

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

class PhysicsTriggers {
 public:
  // The bodies that touch anything, after a rebuild or a change of filters.
  void Refresh(const PhysicsBodies& bodies);
  // This step's trigger pairs, into found().
  void Find(BulletWorld& bullet, const PhysicsBodies& bodies);
  std::vector<ContactPair>& found() { return mFound; }

 private:
  void GatherMovingParts(const PhysicsBodies& bodies);
  void MovingSolidsAgainstFixedTriggers(BulletWorld& bullet);
  void CarriedTriggersAgainstSolids(BulletWorld& bullet, const std::vector<ColliderEntry*>& carried);
  void Consider(const ColliderEntry& trigger, const SolidPart& solid, btCollisionDispatcher& dispatcher);

  std::vector<BodyEntry*> mSolidBodies;  // bodies that touch something, creation order
  std::vector<SolidPart> mMovingParts;   // kept for its storage
  std::vector<ContactPair> mFound;       // found before the step, delivered after it
};

}  // namespace fw::detail
