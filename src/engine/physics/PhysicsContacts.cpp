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

}  // namespace

// --- the list -------------------------------------------------------------------------------------

void ContactPairList::Clear() { mUsed = 0; }

ContactPair& ContactPairList::Add(Collider* first, Collider* second) {
  if (mUsed == mSlots.size()) mSlots.emplace_back();
  ContactPair& pair = mSlots[mUsed++];
  pair.ka = first->serial();
  pair.kb = second->serial();
  pair.trigger = first->isTrigger() || second->isTrigger();
  pair.relativeVelocity = Vector3::zero();
  pair.impulse = Vector3::zero();
  pair.points.clear();
  return pair;
}

size_t ContactPairList::Probe(uint64_t ka, uint64_t kb) const {
  return static_cast<size_t>((ka * 0x9E3779B97F4A7C15ull ^ kb) * 0xBF58476D1CE4E5B9ull >> 32) & (mTable.size() - 1);
}

// The table at most half full; it grows with the field, then keeps its size.
void ContactPairList::Index() {
  size_t size = 64;
  while (size < 2 * mUsed) size *= 2;
  mTable.assign(size, 0u);
  const size_t mask = size - 1;
  for (uint32_t place = 0; place < mOrder.size(); ++place) {
    const ContactPair& pair = mSlots[mOrder[place]];
    size_t at = Probe(pair.ka, pair.kb);
    while (mTable[at] != 0) at = (at + 1) & mask;
    mTable[at] = place + 1;
  }
}

uint32_t ContactPairList::Find(uint64_t ka, uint64_t kb) const {
  if (mTable.empty()) return kNone;
  const size_t mask = mTable.size() - 1;
  for (size_t at = Probe(ka, kb);; at = (at + 1) & mask) {
    const uint32_t entry = mTable[at];
    if (entry == 0) return kNone;
    const ContactPair& pair = mSlots[mOrder[entry - 1]];
    if (pair.ka == ka && pair.kb == kb) return entry - 1;
  }
}

// --- gathering ------------------------------------------------------------------------------------

void PhysicsContacts::Begin() {
  mCurrent.Clear();
  mStillThere.assign(mPrevious.mOrder.size(), ContactPairList::kNone);
  mFresh.clear();
}

void PhysicsContacts::AddTrigger(Collider* first, Collider* second) { NewPair(first, second).trigger = true; }

// A pair that touched in the previous step too takes over its references there (moved, not copied:
// hundreds of pairs stay touching every step); a new one makes its own.
ContactPair& PhysicsContacts::NewPair(Collider* first, Collider* second) {
  const uint32_t slot = static_cast<uint32_t>(mCurrent.size());
  ContactPair& pair = mCurrent.Add(first, second);
  const uint32_t place = mPrevious.Find(pair.ka, pair.kb);
  if (place != ContactPairList::kNone) {
    ContactPair& was = mPrevious[mPrevious.sorted(place)];
    std::swap(pair.a, was.a);
    std::swap(pair.b, was.b);
    mStillThere[place] = slot;
  } else {
    pair.a.Reset(first);
    pair.b.Reset(second);
    mFresh.push_back(slot);
  }
  return pair;
}

void PhysicsContacts::Gather(btDispatcher& dispatcher, const PhysicsBodies& bodies) {
  std::fill(mPairIndex.begin(), mPairIndex.end(), 0u);
  mIndexed = 0;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) GatherManifold(*dispatcher.getManifoldByIndexInternal(i), bodies);
  Order();
}

// Most pairs of a step touched in the previous one too, whose list is sorted: each pair was looked up
// there as it came, only the new ones are sorted, and a merge of the two gives the calls in the order of the
// colliders' serials (a pair in both stays, in the previous alone exits, in this one alone enters).
void PhysicsContacts::Order() {
  const size_t np = mPrevious.mOrder.size();
  std::sort(mFresh.begin(), mFresh.end(), [&](uint32_t x, uint32_t y) { return mCurrent[x] < mCurrent[y]; });
  mEvents.clear();
  mCurrent.mOrder.clear();
  size_t j = 0, f = 0;
  while (j < np || f < mFresh.size()) {
    if (j >= np || (f < mFresh.size() && mCurrent[mFresh[f]] < mPrevious[mPrevious.sorted(j)])) {
      mEvents.push_back({mFresh[f], Phase::kEnter});
      mCurrent.mOrder.push_back(mFresh[f++]);
    } else if (mStillThere[j] == ContactPairList::kNone) {
      mEvents.push_back({mPrevious.sorted(j++), Phase::kExit});
    } else {
      mEvents.push_back({mStillThere[j], Phase::kStay});
      mCurrent.mOrder.push_back(mStillThere[j++]);
    }
  }
  mCurrent.Index();
}

void PhysicsContacts::GatherManifold(const btPersistentManifold& m, const PhysicsBodies& bodies) {
  if (m.getNumContacts() == 0) return;
  auto* la = static_cast<const Link*>(m.getBody0()->getUserPointer());
  auto* lb = static_cast<const Link*>(m.getBody1()->getUserPointer());
  if (!la || !lb) return;
  size_t last = mCurrent.size();
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (pt.getDistance() > kContactOffset) continue;
    Collider* ca = ColliderOf(la, la->collider ? -1 : pt.m_index0);
    Collider* cb = ColliderOf(lb, lb->collider ? -1 : pt.m_index1);
    if (!ca || !cb || ca == cb) continue;
    const bool swap = ca->serial() > cb->serial();
    Collider* first = swap ? cb : ca;
    Collider* second = swap ? ca : cb;
    ContactPair& pair = PairFor(first, second, last);
    last = static_cast<size_t>(&pair - &mCurrent[0]);
    if (!pair.trigger) AddPoint(pair, pt, first, second, swap, bodies);
  }
}

uint32_t* PhysicsContacts::IndexSlot(uint64_t ka, uint64_t kb) {
  const size_t mask = mPairIndex.size() - 1;
  for (size_t at = (ka * 0x9E3779B97F4A7C15ull ^ kb) * 0xBF58476D1CE4E5B9ull >> 32 & mask;; at = (at + 1) & mask) {
    uint32_t& slot = mPairIndex[at];
    if (slot == 0) return &slot;
    const ContactPair& pair = mCurrent[slot - 1];
    if (pair.ka == ka && pair.kb == kb) return &slot;
  }
}

// Twice the pairs at most half full; grows only with the field, then stays.
void PhysicsContacts::IndexGrow() {
  const size_t size = std::max<size_t>(64, mPairIndex.size() * 2);
  std::vector<uint32_t> old;
  old.swap(mPairIndex);
  mPairIndex.assign(size, 0u);
  for (uint32_t slot : old)
    if (slot != 0) {
      const ContactPair& pair = mCurrent[slot - 1];
      *IndexSlot(pair.ka, pair.kb) = slot;
    }
}

ContactPair& PhysicsContacts::PairFor(Collider* first, Collider* second, size_t last) {
  // Serials name colliders uniquely; a manifold's points nearly always go to the pair its last one did.
  const uint64_t ka = first->serial(), kb = second->serial();
  if (last < mCurrent.size() && mCurrent[last].ka == ka && mCurrent[last].kb == kb) return mCurrent[last];
  // Looked up only, never walked: the pairs' order is their order in the list.
  if (2 * (mIndexed + 1) > mPairIndex.size()) IndexGrow();
  uint32_t* slot = IndexSlot(ka, kb);
  if (*slot != 0) return mCurrent[*slot - 1];
  *slot = static_cast<uint32_t>(mCurrent.size() + 1);
  ++mIndexed;
  return NewPair(first, second);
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

// --- delivery -------------------------------------------------------------------------------------

void PhysicsContacts::Deliver() {
  for (const Event& ev : mEvents) {
    const ContactPair& pair = ev.phase == Phase::kExit ? mPrevious[ev.at] : mCurrent[ev.at];
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // A side that is gone gets nothing, and its partner hears nothing about it.
    if (!a || !b) continue;
    Send(a, b, pair, ev.phase, true);
    if ((b = pair.b.get()) && (a = pair.a.get())) Send(b, a, pair, ev.phase, false);
  }
  mEvents.clear();
  std::swap(mCurrent, mPrevious);
  mReceivers.clear();
}

// Every component on the collider's object and on its body's object (for stays, only those that
// receive them), taken as references so that a call destroying one skips it.
void PhysicsContacts::Send(Collider* self, Collider* other, const ContactPair& p, Phase phase, bool asA) {
  if (!self->IsAlive() || self->IsDestroying()) return;
  // Most touching pairs stay touching with nobody listening: no references taken then.
  const std::vector<Component*>& candidates =
      phase == Phase::kStay ? self->stayCandidates() : self->contactCandidates();
  if (candidates.empty()) return;
  mReceivers.clear();
  for (Component* comp : candidates) mReceivers.emplace_back(comp);
  if (!p.trigger) return SendCollision(other, p, phase, asA);
  for (auto& ref : mReceivers) {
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

// The pair's collision as the receiving side sees it: b's side has the velocity, impulse and normals
// turned. The collision's points keep their storage from call to call.
void PhysicsContacts::SendCollision(Collider* other, const ContactPair& p, Phase phase, bool asA) {
  Collision& col = mCollision;
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = other->gameObject();
  col.relativeVelocity = asA ? p.relativeVelocity : -p.relativeVelocity;
  col.impulse = asA ? p.impulse : -p.impulse;
  col.contacts.assign(p.points.begin(), p.points.end());
  if (!asA)
    for (auto& cp : col.contacts) {
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
    }
  for (auto& ref : mReceivers) {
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

}  // namespace fw::detail
