#pragma once
// Trigger contacts, found before each step at the placements the step's own collision detection sees.
// Triggers sit in no Bullet world: the moving solids look up the fixed triggers in a grid on the
// ground plane made from the triggers' trees, and the few triggers carried by bodies walk the fixed
// solids' trees and a grid of the moving solids, so a field of sensors meets only its neighbours. The pairs are the
// ones a collision world would make (layers, never a body with itself, two fixed objects only where one is carried),
// tested shape against shape; their order comes from the sort that joins them to the solver's contacts.
#include <vector>

#include "engine/physics/BoxGrid.h"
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
  // Read once a step, so that a test touches only this record: the object's state, its body, the
  // collider's serial and, for a sphere, its radius (else negative).
  bool active = false, fixed = false;
  const Rigidbody* body = nullptr;
  uint64_t serial = 0;
  float radius = -1.0f;
};

// A trigger as its tests see it, read once a step.
struct TriggerSide {
  const btCollisionObject* object = nullptr;
  Collider* collider = nullptr;
  const Rigidbody* body = nullptr;
  int group = 0, mask = 0;
  bool active = false, fixed = false;
  uint64_t serial = 0;
  float radius = -1.0f;  // a sphere's, else negative
  btVector3 centre;
};

class PhysicsTriggers {
 public:
  // The bodies that touch anything, after a rebuild or a change of filters.
  void Refresh(const PhysicsBodies& bodies);
  // This step's trigger pairs, into the contacts' list.
  void Find(BulletWorld& bullet, const PhysicsBodies& bodies, PhysicsContacts& contacts);

 private:
  void GatherMovingParts(const PhysicsBodies& bodies);
  void RefreshFixedTriggers(const BulletWorld& bullet, const PhysicsBodies& bodies);
  void MovingSolidsAgainstFixedTriggers(BulletWorld& bullet, PhysicsContacts& contacts);
  void CarriedTriggersAgainstSolids(BulletWorld& bullet, const std::vector<ColliderEntry*>& carried,
                                    PhysicsContacts& contacts);
  TriggerSide SideOf(const ColliderEntry& trigger) const;
  void Consider(const TriggerSide& trigger, const SolidPart& solid, btCollisionDispatcher& dispatcher,
                PhysicsContacts& contacts);

  std::vector<BodyEntry*> mSolidBodies;  // bodies that touch something, creation order
  // Kept for their storage.
  std::vector<SolidPart> mMovingParts;
  std::vector<SolidPart> mFixedParts;
  int mMasks[32] = {};  // each layer's collision mask this step
  // The moving parts on the ground plane; a cell is a sensor's radius.
  BoxGrid mMovingGrid{20.0f};
  // The fixed triggers of all layers on the ground plane, as their trees hold them: a racer asks one
  // grid rather than walking a tree a layer. Built again when the trees change.
  BoxGrid mFixedGrid{20.0f};
  std::vector<const ColliderEntry*> mFixedTriggers;
  uint64_t mFixedVersion = ~0ull;
};

}  // namespace fw::detail
