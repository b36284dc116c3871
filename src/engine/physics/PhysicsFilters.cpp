#include "engine/physics/PhysicsFilters.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/scene/GameObject.h"

namespace fw::detail {

bool PhysicsFilters::Refresh(PhysicsBodies& bodies, BulletWorld& bullet, int matrixVersion) {
  const bool matrixChanged = mMatrixVersion != matrixVersion;
  mMatrixVersion = matrixVersion;
  // Nothing to look at while no layer, matrix or collider set has changed since the last full look (a
  // rebuild during that look changes the bodies' parts, so the look after it is full again).
  const uint64_t layers = GameObject::layerVersion();
  if (!matrixChanged && !bodies.dirty() && layers == mLayerVersion && bodies.rebuilds() == mRebuilds) return false;
  mLayerVersion = layers;
  mRebuilds = bodies.rebuilds();
  const bool collidersChanged = RefreshColliders(bodies, bullet, matrixChanged);
  const bool bodiesChanged = RefreshBodies(bodies, matrixChanged);
  return collidersChanged || bodiesChanged;
}

// Standalone objects on a new layer (or all, under a new matrix) move tree and filter.
bool PhysicsFilters::RefreshColliders(PhysicsBodies& bodies, BulletWorld& bullet, bool matrixChanged) {
  bool raysChanged = false;
  for (auto& e : bodies.colliderEntries()) {
    int layer = e->collider->layer();
    if (!e->object || (!matrixChanged && layer == e->layer)) continue;
    e->layer = layer;
    e->link.rayLayers = LayerBit(layer);
    raysChanged = true;
    if (e->leaf && e->tree != &bullet.TreeFor(e->link, layer)) {
      e->tree->remove(e->leaf);
      e->tree = &bullet.TreeFor(e->link, layer);
      e->leaf = e->tree->insert(BoundsOf(*e->object), e.get());
      ++bullet.treesVersion;
    }
    if (e->link.trigger) continue;  // its filter is read afresh at each test
    bullet.Leave(e->object.get(), e->link);
    bullet.world.addCollisionObject(e->object.get(), FilterGroup(layer), Physics::CollisionMaskOf(layer));
  }
  return raysChanged;
}

// A body's ray layers are its parts'; a body on a new layer (or all, under a new matrix) is rebuilt.
bool PhysicsFilters::RefreshBodies(PhysicsBodies& bodies, bool matrixChanged) {
  bool raysChanged = false;
  for (auto& e : bodies.bodyEntries()) {
    uint32_t rays = 0;
    for (Collider* c : e->link.children)
      if (c) rays |= LayerBit(c->layer());
    raysChanged = raysChanged || rays != e->link.rayLayers;
    e->link.rayLayers = rays;
    int layer = e->rb->gameObject()->layer();
    if (!matrixChanged && layer == e->layer) continue;
    e->rebuild = true;
    bodies.MarkDirty();
  }
  return raysChanged;
}

}  // namespace fw::detail
