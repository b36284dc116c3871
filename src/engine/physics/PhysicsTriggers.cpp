/*
 * Flattens the solid shapes that can move into one record each, looks up the triggers near them
 * and passes the candidate pairs through one last check into the contacts' list. Find drives a
 * step: layer masks and moving parts are read first, the fixed triggers' grid is rebuilt if the
 * trees changed, and then two passes run that both end in Consider. Grids and boxes only narrow
 * the candidates; the filters and the shape test in Consider decide. Refresh has to run again
 * after the bodies change, because the list it gathers holds plain pointers to their entries.
 */
#include "engine/physics/PhysicsTriggers.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/ShapeOverlap.h"

namespace fw::detail {

namespace {

// A negative result means "not a sphere", so a sphere of radius zero still takes the sphere path
// in Consider.
float SphereRadius(const btCollisionShape& shape) {
  return shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? static_cast<const btSphereShape&>(shape).getRadius() : -1.0f;
}

void AddSolidParts(const btCollisionObject& object, const Link& link, std::vector<SolidPart>& out) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy || proxy->m_collisionFilterMask == 0) return;  // touches nothing
  SolidPart part;
  part.object = &object;
  part.link = &link;
  part.group = proxy->m_collisionFilterGroup;
  part.mask = proxy->m_collisionFilterMask;
  part.active = object.isActive();
  part.fixed = object.isStaticOrKinematicObject();
  part.body = link.body;
  const btCollisionShape* shape = object.getCollisionShape();
  // The fields set above are the same for all parts of the object. Each call overwrites only what
  // belongs to one shape and pushes a copy, and a null collider adds nothing.
  auto add = [&](Collider* c, const btCollisionShape* s, const btTransform& at) {
    if (!c) return;
    part.collider = c;
    part.serial = c->serial();
    part.shape = s;
    part.at = at;
    part.radius = SphereRadius(*s);
    btVector3 lo, hi;
    s->getAabb(at, lo, hi);
    part.box = btDbvtVolume::FromMM(lo, hi);
    out.push_back(part);
  };
  // Three layouts occur: a link with its own collider is one shape, a compound has one child shape
  // per linked collider, and a single linked child may use the object's shape directly without a
  // compound around it.
  if (link.collider) {
    add(link.collider, shape, object.getWorldTransform());
  } else if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Child shape i belongs to link.children[i], so both lists must keep the same order. The loop
    // ends with the shorter one.
    for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(link.children.size()); ++i)
      add(link.children[i], compound->getChildShape(i), object.getWorldTransform() * compound->getChildTransform(i));
  } else if (link.children.size() == 1) {
    add(link.children[0], shape, object.getWorldTransform());
  }
}

// Only the trees of layers the other side may meet.
template <class Fn>
void EachTree(btDbvt* trees, int mask, Fn&& fn) {
  // The cast makes layer 31, the sign bit of an int, a bit like the others.
  ForEachLayerIn(static_cast<uint32_t>(mask), [&](int layer) {
    if (trees[layer].m_root) fn(trees[layer]);
  });
}

}  // namespace

void PhysicsTriggers::Refresh(const PhysicsBodies& bodies) {
  mSolidBodies.clear();
  for (auto& e : bodies.bodyEntries()) {
    if (!e->inWorld) continue;
    const btBroadphaseProxy* proxy = e->body->getBroadphaseHandle();
    // A body with an empty mask can meet nothing, so it is left out here once rather than at each
    // step. AddSolidParts still tests the proxy, since colliders reach it without passing this
    // filter.
    if (proxy && proxy->m_collisionFilterMask != 0) mSolidBodies.push_back(e.get());
  }
}

void PhysicsTriggers::Find(BulletWorld& bullet, const PhysicsBodies& bodies, PhysicsContacts& contacts) {
  // The masks must be read before either pass, as SideOf takes each trigger's mask from this copy.
  for (int layer = 0; layer < 32; ++layer) mMasks[layer] = Physics::CollisionMaskOf(layer);
  GatherMovingParts(bodies);
  // mFixedVersion starts at the largest 64-bit value, so the first step finds a difference and
  // builds the grid.
  if (bullet.treesVersion != mFixedVersion) RefreshFixedTriggers(bullet, bodies);
  MovingSolidsAgainstFixedTriggers(bullet, contacts);
  CarriedTriggersAgainstSolids(bullet, bodies.carriedTriggers(), contacts);
}

void PhysicsTriggers::GatherMovingParts(const PhysicsBodies& bodies) {
  mMovingParts.clear();
  // The moving grid refers to these parts by index, so the vector must stay unchanged until the
  // carried triggers are done.
  for (BodyEntry* e : mSolidBodies) AddSolidParts(*e->body, e->link, mMovingParts);
  for (ColliderEntry* e : bodies.carriedSolids()) AddSolidParts(*e->object, e->link, mMovingParts);
}

TriggerSide PhysicsTriggers::SideOf(const ColliderEntry& trigger) const {
  TriggerSide side;
  side.object = trigger.object.get();
  side.collider = trigger.collider;
  side.body = trigger.link.body;
  side.group = FilterGroup(trigger.layer);
  // A layer outside 0 to 31 has no slot in mMasks. It gets mask 0, which makes Consider turn down
  // each of its pairs.
  side.mask = trigger.layer >= 0 && trigger.layer < 32 ? mMasks[trigger.layer] : 0;
  side.active = side.object->isActive();
  side.fixed = side.object->isStaticOrKinematicObject();
  side.serial = trigger.collider->serial();
  side.radius = SphereRadius(*side.object->getCollisionShape());
  side.centre = side.object->getWorldTransform().getOrigin();
  return side;
}

void PhysicsTriggers::RefreshFixedTriggers(const BulletWorld& bullet, const PhysicsBodies& bodies) {
  mFixedVersion = bullet.treesVersion;
  mFixedTriggers.clear();
  mFixedGrid.Clear();
  for (auto& e : bodies.colliderEntries()) {
    // The tree pointer tells what kind of collider this is: only those whose tree lies among the
    // 32 trigger trees are fixed triggers. One without a leaf is in no tree.
    if (!e->leaf || e->tree < bullet.triggerTrees || e->tree >= bullet.triggerTrees + 32) continue;
    // One box is added for each entry pushed, in the same order, so the index the grid hands back
    // picks the right entry.
    mFixedTriggers.push_back(e.get());
    const btDbvtVolume& box = e->leaf->volume;
    // The grid knows only x and z; height is left to the box test at lookup.
    mFixedGrid.Add(box.Mins().x(), box.Mins().z(), box.Maxs().x(), box.Maxs().z());
  }
  mFixedGrid.Finish();
}

// Each moving part against the fixed triggers whose leaves it meets, in the trees of the layers it
// may touch.
void PhysicsTriggers::MovingSolidsAgainstFixedTriggers(BulletWorld& bullet, PhysicsContacts& contacts) {
  for (const SolidPart& solid : mMovingParts) {
    const btDbvtVolume& box = solid.box;
    mFixedGrid.ForEachNear(box.Mins().x(), box.Mins().z(), box.Maxs().x(), box.Maxs().z(), [&](uint32_t i) {
      const ColliderEntry& trigger = *mFixedTriggers[i];
      // The layer is the tree's place in the array: a trigger in triggerTrees + 3 is on layer 3,
      // and the solid must have bit 3 set in its mask.
      const auto layer = static_cast<uint32_t>(trigger.tree - bullet.triggerTrees);
      if (!((static_cast<uint32_t>(solid.mask) >> layer) & 1u) || !Intersect(trigger.leaf->volume, box)) return;
      // SideOf is called only after the cheap mask and box tests, since most of its reads are
      // wasted on a trigger that is out of reach.
      Consider(SideOf(trigger), solid, bullet.dispatcher, contacts);
    });
  }
}

// The carried triggers (the field's radars) against the fixed solids' trees, and against the moving
// parts near them on the grid.
void PhysicsTriggers::CarriedTriggersAgainstSolids(BulletWorld& bullet, const std::vector<ColliderEntry*>& carried,
                                                   PhysicsContacts& contacts) {
  if (carried.empty()) return;
  mMovingGrid.Clear();
  for (const SolidPart& part : mMovingParts)
    mMovingGrid.Add(part.box.Mins().x(), part.box.Mins().z(), part.box.Maxs().x(), part.box.Maxs().z());
  // Finish must follow the last Add and come before the first lookup.
  mMovingGrid.Finish();
  for (ColliderEntry* entry : carried) {
    const TriggerSide trigger = SideOf(*entry);
    const btDbvtVolume box = BoundsOf(*entry->object);
    // Fixed solids have no record in mMovingParts, so theirs are made when a leaf is met. The
    // vector is cleared each time but keeps its storage.
    auto onSolid = [&](const ColliderEntry& solid) {
      mFixedParts.clear();
      AddSolidParts(*solid.object, solid.link, mFixedParts);
      for (const SolidPart& part : mFixedParts) Consider(trigger, part, bullet.dispatcher, contacts);
    };
    // The trigger's mask picks the trees to walk, which settles one half of the layer test;
    // Consider still checks the solid's mask against the trigger's group.
    EachTree(bullet.rayTrees, trigger.mask, [&](btDbvt& tree) { ForEachLeafIn(tree.m_root, box, onSolid); });
    mMovingGrid.ForEachNear(box.Mins().x(), box.Mins().z(), box.Maxs().x(), box.Maxs().z(), [&](uint32_t i) {
      const SolidPart& part = mMovingParts[i];
      if (Intersect(box, part.box)) Consider(trigger, part, bullet.dispatcher, contacts);
    });
  }
}

void PhysicsTriggers::Consider(const TriggerSide& trigger, const SolidPart& solid, btCollisionDispatcher& dispatcher,
                               PhysicsContacts& contacts) {
  // Both sides must accept each other. With trigger group 4 and solid mask 6, 4 & 6 is 4 and
  // passes, but the solid's group must also be in the trigger's mask.
  if (!(trigger.group & solid.mask) || !(solid.group & trigger.mask)) return;
  if (trigger.body && trigger.body == solid.body) return;
  // One active side is enough; a pair with both sides at rest is not added in this step.
  if (!trigger.active && !solid.active) return;
  // Two fixed objects count only if a body carries at least one of them.
  if (trigger.fixed && solid.fixed && !trigger.body && !solid.body) return;
  if (trigger.collider == solid.collider) return;
  if (trigger.radius >= 0.0f && solid.radius >= 0.0f) {
    // Two spheres, the field's sensors and racers: the shape test's own sums, without its lookups.
    const float reach = trigger.radius + solid.radius + kContactOffset;
    // Squares are compared to spare a root. The negated <= also drops a pair whose distance is
    // NaN, which a plain > would let through.
    if (!((trigger.centre - solid.at.getOrigin()).length2() <= reach * reach)) return;
  } else {
    const btCollisionObject& t = *trigger.object;
    if (!ShapesTouch(*t.getCollisionShape(), t.getWorldTransform(), *solid.shape, solid.at, kContactOffset, dispatcher))
      return;
  }
  // The lower serial goes first whichever side is the trigger, so a pair has one form: trigger 9
  // and solid 4 are added as 4, 9.
  if (trigger.serial < solid.serial)
    contacts.AddTrigger(trigger.collider, solid.collider, trigger.serial, solid.serial);
  else
    contacts.AddTrigger(solid.collider, trigger.collider, solid.serial, trigger.serial);
}

}  // namespace fw::detail
