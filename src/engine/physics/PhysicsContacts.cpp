#include "engine/physics/PhysicsContacts.h"

#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/scene/Component.h"

namespace fw::detail {

namespace {

Vector3 PointVelocity(const BodyEntry* e, const Vector3& p) {
  if (!e) return Vector3::zero();
  Vector3 com = FromBt(e->body->getWorldTransform().getOrigin());
  return e->preV + Vector3::Cross(e->preW, p - com);
}

enum class Phase { kEnter, kStay, kExit };

struct Event {
  const ContactPair* pair;
  Phase phase;
};

// Both sorted lists walked once: a pair in both stays, in current alone enters, in previous alone exits.
std::vector<Event> Diff(const std::vector<ContactPair>& current, const std::vector<ContactPair>& previous) {
  std::vector<Event> events;
  size_t i = 0, j = 0;
  while (i < current.size() || j < previous.size()) {
    if (j >= previous.size() || (i < current.size() && current[i] < previous[j])) {
      events.push_back({&current[i++], Phase::kEnter});
    } else if (i >= current.size() || previous[j] < current[i]) {
      events.push_back({&previous[j++], Phase::kExit});
    } else {
      events.push_back({&current[i++], Phase::kStay});
      ++j;
    }
  }
  return events;
}

// Every component on the collider's object and on its body's object (for stays, only those that
// receive them), safe against destruction.
std::vector<WeakRef<Component>> Receivers(Collider* c, bool stay) {
  std::vector<WeakRef<Component>> out;
  if (!c || !c->IsAlive() || c->IsDestroying()) return out;
  // Most touching pairs stay touching with nobody listening: no references taken then.
  const std::vector<Component*>& candidates = stay ? c->stayCandidates() : c->contactCandidates();
  if (candidates.empty()) return out;
  out.reserve(candidates.size());
  for (Component* comp : candidates) out.emplace_back(comp);
  return out;
}

void SendTrigger(const std::vector<WeakRef<Component>>& receivers, Collider* other, Phase phase) {
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c || !other->IsAlive()) continue;
    if (phase == Phase::kEnter)
      c->OnTriggerEnter(other);
    else if (phase == Phase::kStay)
      c->OnTriggerStay(other);
    else
      c->OnTriggerExit(other);
  }
}

// The pair's collision as the receiving side sees it: b's side has the velocity, impulse and normals turned.
Collision CollisionFor(Collider* other, const ContactPair& p, bool asA) {
  Collision col;
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = other->gameObject();
  col.relativeVelocity = asA ? p.relativeVelocity : -p.relativeVelocity;
  col.impulse = asA ? p.impulse : -p.impulse;
  col.contacts = p.points;
  if (!asA)
    for (auto& cp : col.contacts) {
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
    }
  return col;
}

void SendCollision(const std::vector<WeakRef<Component>>& receivers, Collider* other, const Collision& col,
                   Phase phase) {
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c || !other->IsAlive()) continue;
    if (phase == Phase::kEnter)
      c->OnCollisionEnter(col);
    else if (phase == Phase::kStay)
      c->OnCollisionStay(col);
    else
      c->OnCollisionExit(col);
  }
}

void Send(Collider* self, Collider* other, const ContactPair& p, Phase phase, bool asA) {
  auto receivers = Receivers(self, phase == Phase::kStay);
  if (receivers.empty()) return;
  if (p.trigger)
    SendTrigger(receivers, other, phase);
  else
    SendCollision(receivers, other, CollisionFor(other, p, asA), phase);
}

}  // namespace

// --- gathering ------------------------------------------------------------------------------------

void PhysicsContacts::Gather(btDispatcher& dispatcher, const PhysicsBodies& bodies, std::vector<ContactPair>& triggers,
                             std::vector<ContactPair>& out) {
  mPairIndex.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) GatherManifold(*dispatcher.getManifoldByIndexInternal(i), bodies, out);
  for (ContactPair& pair : triggers) out.push_back(std::move(pair));
  triggers.clear();
  SortByKeys(out);
}

void PhysicsContacts::GatherManifold(const btPersistentManifold& m, const PhysicsBodies& bodies,
                                     std::vector<ContactPair>& out) {
  if (m.getNumContacts() == 0) return;
  auto* la = static_cast<const Link*>(m.getBody0()->getUserPointer());
  auto* lb = static_cast<const Link*>(m.getBody1()->getUserPointer());
  if (!la || !lb) return;
  size_t last = out.size();
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (pt.getDistance() > kContactOffset) continue;
    Collider* ca = ColliderOf(la, la->collider ? -1 : pt.m_index0);
    Collider* cb = ColliderOf(lb, lb->collider ? -1 : pt.m_index1);
    if (!ca || !cb || ca == cb) continue;
    const bool swap = ca->serial() > cb->serial();
    Collider* first = swap ? cb : ca;
    Collider* second = swap ? ca : cb;
    ContactPair& pair = PairFor(first, second, last, out);
    last = static_cast<size_t>(&pair - out.data());
    if (!pair.trigger) AddPoint(pair, pt, first, second, swap, bodies);
  }
}

ContactPair& PhysicsContacts::PairFor(Collider* first, Collider* second, size_t last, std::vector<ContactPair>& out) {
  // Serials name colliders uniquely; a manifold's points nearly always go to the pair its last one did.
  const uint64_t ka = first->serial(), kb = second->serial();
  if (last < out.size() && out[last].ka == ka && out[last].kb == kb) return out[last];
  // Looked up only, never walked: the pairs' order is their order in out.
  auto [slot, added] = mPairIndex.try_emplace(PairKey{ka, kb}, out.size());
  if (!added) return out[slot->second];
  ContactPair& pair = out.emplace_back();
  pair.a = first;
  pair.b = second;
  pair.ka = ka;
  pair.kb = kb;
  pair.trigger = first->isTrigger() || second->isTrigger();
  return pair;
}

void PhysicsContacts::AddPoint(ContactPair& pair, const btManifoldPoint& pt, Collider* first, Collider* second,
                               bool swap, const PhysicsBodies& bodies) {
  // Bullet's normal points from body 1 to body 0; ours points towards the receiver (a).
  Vector3 normal = FromBt(pt.m_normalWorldOnB);
  if (swap) normal = -normal;
  Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
  if (pair.points.empty()) {
    BodyEntry* ea = first->attachedRigidbody() ? bodies.EntryOf(first->attachedRigidbody()) : nullptr;
    BodyEntry* eb = second->attachedRigidbody() ? bodies.EntryOf(second->attachedRigidbody()) : nullptr;
    pair.relativeVelocity = PointVelocity(eb, point) - PointVelocity(ea, point);
  }
  pair.impulse += normal * pt.getAppliedImpulse();
  pair.points.push_back({point, normal, pt.getDistance(), first, second});
}

// Sorted by their keys, then moved once: a pair carries references and points, costly to shuffle.
void PhysicsContacts::SortByKeys(std::vector<ContactPair>& pairs) {
  struct Key {
    uint64_t ka, kb;
    size_t at;
  };
  std::vector<Key> keys;
  keys.reserve(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) keys.push_back({pairs[i].ka, pairs[i].kb, i});
  std::sort(keys.begin(), keys.end(),
            [](const Key& x, const Key& y) { return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb; });
  std::vector<ContactPair> sorted;
  sorted.reserve(pairs.size());
  for (const Key& k : keys) sorted.push_back(std::move(pairs[k.at]));
  pairs = std::move(sorted);
}

// --- delivery -------------------------------------------------------------------------------------

void PhysicsContacts::Deliver(std::vector<ContactPair>& current) {
  for (const Event& ev : Diff(current, mPrevious)) {
    Collider* a = ev.pair->a.get();
    Collider* b = ev.pair->b.get();
    // A side that is gone gets nothing, and its partner hears nothing about it.
    if (!a || !b) continue;
    Send(a, b, *ev.pair, ev.phase, true);
    if ((b = ev.pair->b.get()) && (a = ev.pair->a.get())) Send(b, a, *ev.pair, ev.phase, false);
  }
  mPrevious = std::move(current);
}

}  // namespace fw::detail
