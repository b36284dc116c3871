#include "engine/physics/PhysicsTriggers.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/ShapeOverlap.h"

namespace fw::detail {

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

// Only the trees of layers the other side may meet.
template <class Fn>
void EachTree(btDbvt* trees, int mask, Fn&& fn) {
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
    if (proxy && proxy->m_collisionFilterMask != 0) mSolidBodies.push_back(e.get());
  }
}

void PhysicsTriggers::Find(BulletWorld& bullet, const PhysicsBodies& bodies) {
  mFound.clear();
  GatherMovingParts(bodies);
  MovingSolidsAgainstFixedTriggers(bullet);
  CarriedTriggersAgainstSolids(bullet, bodies.carriedTriggers());
}

void PhysicsTriggers::GatherMovingParts(const PhysicsBodies& bodies) {
  mMovingParts.clear();
  for (BodyEntry* e : mSolidBodies) AddSolidParts(*e->body, e->link, mMovingParts);
  for (ColliderEntry* e : bodies.carriedSolids()) AddSolidParts(*e->object, e->link, mMovingParts);
}

void PhysicsTriggers::MovingSolidsAgainstFixedTriggers(BulletWorld& bullet) {
  for (const SolidPart& solid : mMovingParts) {
    auto onTrigger = [&](const ColliderEntry& trigger) { Consider(trigger, solid, bullet.dispatcher); };
    EachTree(bullet.triggerTrees, solid.mask, [&](btDbvt& tree) { ForEachLeafIn(tree.m_root, solid.box, onTrigger); });
  }
}

// The carried triggers (the field's radars) against the fixed solids' trees, and against the moving
// parts sorted along x to find their few.
void PhysicsTriggers::CarriedTriggersAgainstSolids(BulletWorld& bullet, const std::vector<ColliderEntry*>& carried) {
  std::vector<const SolidPart*> byX;
  byX.reserve(mMovingParts.size());
  float widest = 0.0f;
  for (const SolidPart& part : mMovingParts) {
    byX.push_back(&part);
    widest = std::max(widest, part.box.Maxs().x() - part.box.Mins().x());
  }
  std::sort(byX.begin(), byX.end(),
            [](const SolidPart* a, const SolidPart* b) { return a->box.Mins().x() < b->box.Mins().x(); });
  std::vector<SolidPart> fixed;
  for (ColliderEntry* trigger : carried) {
    const btDbvtVolume box = BoundsOf(*trigger->object);
    auto onSolid = [&](const ColliderEntry& entry) {
      fixed.clear();
      AddSolidParts(*entry.object, entry.link, fixed);
      for (const SolidPart& solid : fixed) Consider(*trigger, solid, bullet.dispatcher);
    };
    EachTree(bullet.rayTrees, Physics::CollisionMaskOf(trigger->layer),
             [&](btDbvt& tree) { ForEachLeafIn(tree.m_root, box, onSolid); });
    // The moving parts whose bounds start within reach of the trigger's along x.
    auto from = std::lower_bound(byX.begin(), byX.end(), box.Mins().x() - widest,
                                 [](const SolidPart* p, float x) { return p->box.Mins().x() < x; });
    for (auto it = from; it != byX.end() && (*it)->box.Mins().x() <= box.Maxs().x(); ++it)
      if (Intersect(box, (*it)->box)) Consider(*trigger, **it, bullet.dispatcher);
  }
}

void PhysicsTriggers::Consider(const ColliderEntry& trigger, const SolidPart& solid,
                               btCollisionDispatcher& dispatcher) {
  const btCollisionObject& t = *trigger.object;
  const int group = FilterGroup(trigger.layer), mask = Physics::CollisionMaskOf(trigger.layer);
  if (!(group & solid.mask) || !(solid.group & mask)) return;
  if (trigger.link.body && trigger.link.body == solid.link->body) return;
  if (!t.isActive() && !solid.object->isActive()) return;
  if (t.isStaticOrKinematicObject() && solid.object->isStaticOrKinematicObject() && !trigger.link.body &&
      !solid.link->body)
    return;
  if (trigger.collider == solid.collider) return;
  if (!ShapesTouch(*t.getCollisionShape(), t.getWorldTransform(), *solid.shape, solid.at, kContactOffset, dispatcher))
    return;
  Collider* first = trigger.collider;
  Collider* second = solid.collider;
  if (first->serial() > second->serial()) std::swap(first, second);
  ContactPair& pair = mFound.emplace_back();
  pair.a = first;
  pair.b = second;
  pair.ka = first->serial();
  pair.kb = second->serial();
  pair.trigger = true;
}

}  // namespace fw::detail
