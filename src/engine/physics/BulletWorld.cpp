#include "engine/physics/BulletWorld.h"

namespace fw::detail {

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  auto* la = static_cast<const Link*>(a->getUserPointer());
  auto* lb = static_cast<const Link*>(b->getUserPointer());
  if (!la || !lb) return false;
  if (la->trigger && lb->trigger) return false;
  if (la->body && la->body == lb->body) return false;
  if (!a->isActive() && !b->isActive()) return false;
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
    bool anyTrigger = la->trigger || lb->trigger;
    return anyTrigger && (la->body || lb->body);
  }
  if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
  return true;
}

// Bullet's default pools hold 4,096 manifolds and as many pair algorithms, some 4 MB touched page by
// page when the world is made: a fifth of a headless start. A race needs a few hundred; past a pool's
// size Bullet takes more from the heap, so smaller pools cost nothing but the start.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

BulletWorld::BulletWorld() {
  world.setGravity(btVector3(0, 0, 0));
  // Only moving objects refit their bounds in a step; fixed ones are refitted where they are moved.
  world.setForceUpdateAllAabbs(false);
  // Moved bodies are paired once, tree against tree, when the step looks for pairs, rather than each
  // walking both trees as it moves.
  broadphase.m_deferedcollide = true;
}

void BulletWorld::Leave(btCollisionObject* object, const Link& link) {
  if (link.trigger) return;
  if (btRigidBody* body = btRigidBody::upcast(object))
    world.removeRigidBody(body);
  else
    world.removeCollisionObject(object);
}

}  // namespace fw::detail
