#include "engine/physics/PhysicsContacts.h"

#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace fw::detail {

namespace {

Vector3 PointVelocity(const BodyEntry* e, const Vector3& p) {
  if (!e) return Vector3::zero();
  Vector3 com = FromBt(e->body->getWorldTransform().getOrigin());
  return e->preV + Vector3::Cross(e->preW, p - com);
}

}  // namespace

// --- the records -----------------------------------------------------------------------------------

size_t PhysicsContacts::Home(uint64_t ka, uint64_t kb) const {
  return static_cast<size_t>((ka * 0x9E3779B97F4A7C15ull ^ kb) * 0xBF58476D1CE4E5B9ull >> 32) & (mTable.size() - 1);
}

// The table entry of the pair's serials: its record's slot, or kNone where it would go.
uint32_t& PhysicsContacts::EntryFor(uint64_t ka, uint64_t kb) {
  const size_t mask = mTable.size() - 1;
  for (size_t at = Home(ka, kb);; at = (at + 1) & mask) {
    Entry& e = mTable[at];
    if (e.slot == kNone || (e.ka == ka && e.kb == kb)) {
      e.ka = ka;
      e.kb = kb;
      return e.slot;
    }
  }
}

// The touching pairs and this step's new ones, in a table of the given size.
void PhysicsContacts::Reindex(size_t size) {
  mTable.assign(size, Entry{});
  mIndexed = 0;
  for (const std::vector<Keyed>* list : {&mSorted, &mFresh})
    for (const Keyed& k : *list) {
      EntryFor(k.ka, k.kb) = k.slot;
      ++mIndexed;
    }
}

void PhysicsContacts::Begin() {
  ++mStep;
  mFresh.clear();
}

uint32_t PhysicsContacts::Touch(Collider* first, Collider* second, uint64_t ka, uint64_t kb, bool trigger) {
  if (2 * (mIndexed + 1) > mTable.size()) Reindex(std::max<size_t>(64, 2 * mTable.size()));
  uint32_t& entry = EntryFor(ka, kb);
  if (entry != kNone) {
    Mark& mark = mMarks[entry];
    // Still touching: the record and its references stand. A solid pair's collision data is the
    // step's own; a trigger pair has none, and its record is left alone.
    if (mark.step != mStep && (!trigger || !mark.trigger)) {
      ContactPair& pair = mSlots[entry];
      pair.trigger = trigger;
      pair.relativeVelocity = Vector3::zero();
      pair.impulse = Vector3::zero();
      pair.points.clear();
    }
    mark.step = mStep;
    mark.trigger = trigger;
    return entry;
  }
  uint32_t slot;
  if (!mFree.empty()) {
    slot = mFree.back();
    mFree.pop_back();
  } else {
    slot = static_cast<uint32_t>(mSlots.size());
    mSlots.emplace_back();
    mMarks.emplace_back();
  }
  entry = slot;
  ++mIndexed;
  ContactPair& pair = mSlots[slot];
  pair.a.Reset(first);
  pair.b.Reset(second);
  pair.ka = ka;
  pair.kb = kb;
  pair.trigger = trigger;
  pair.relativeVelocity = Vector3::zero();
  pair.impulse = Vector3::zero();
  pair.points.clear();
  mMarks[slot] = Mark{mStep, 0, 0, trigger, false};
  mFresh.push_back({ka, kb, slot});
  return slot;
}

// --- gathering ------------------------------------------------------------------------------------

void PhysicsContacts::AddTrigger(Collider* first, Collider* second, uint64_t firstSerial, uint64_t secondSerial) {
  Touch(first, second, firstSerial, secondSerial, true);
}

void PhysicsContacts::Gather(btDispatcher& dispatcher, const PhysicsBodies& bodies) {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) GatherManifold(*dispatcher.getManifoldByIndexInternal(i), bodies);
  Order();
}

void PhysicsContacts::GatherManifold(const btPersistentManifold& m, const PhysicsBodies& bodies) {
  if (m.getNumContacts() == 0) return;
  auto* la = static_cast<const Link*>(m.getBody0()->getUserPointer());
  auto* lb = static_cast<const Link*>(m.getBody1()->getUserPointer());
  if (!la || !lb) return;
  uint32_t last = kNone;
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (pt.getDistance() > kContactOffset) continue;
    Collider* ca = ColliderOf(la, la->collider ? -1 : pt.m_index0);
    Collider* cb = ColliderOf(lb, lb->collider ? -1 : pt.m_index1);
    if (!ca || !cb || ca == cb) continue;
    const bool swap = ca->serial() > cb->serial();
    Collider* first = swap ? cb : ca;
    Collider* second = swap ? ca : cb;
    const uint64_t ka = first->serial(), kb = second->serial();
    // A manifold's points nearly always go to the pair its last one did.
    if (last == kNone || mSlots[last].ka != ka || mSlots[last].kb != kb)
      last = Touch(first, second, ka, kb, first->isTrigger() || second->isTrigger());
    ContactPair& pair = mSlots[last];
    if (!pair.trigger) AddPoint(pair, pt, first, second, swap, bodies);
  }
}

// The previous step's pairs are sorted; only the new ones are sorted here, and a merge of the two
// gives the calls in the order of the colliders' serials: a pair touching again stays, one that did
// not exits, a new one enters.
void PhysicsContacts::Order() {
  std::sort(mFresh.begin(), mFresh.end());
  mEvents.clear();
  mGone.clear();
  mSortedNext.clear();
  size_t j = 0, f = 0;
  while (j < mSorted.size() || f < mFresh.size()) {
    if (j >= mSorted.size() || (f < mFresh.size() && mFresh[f] < mSorted[j])) {
      mEvents.push_back({mFresh[f].slot, Phase::kEnter});
      mSortedNext.push_back(mFresh[f++]);
    } else if (mMarks[mSorted[j].slot].step != mStep) {
      mEvents.push_back({mSorted[j].slot, Phase::kExit});
      mGone.push_back(mSorted[j++].slot);
    } else {
      mEvents.push_back({mSorted[j].slot, Phase::kStay});
      mSortedNext.push_back(mSorted[j++]);
    }
  }
  mSorted.swap(mSortedNext);
  mFresh.clear();
  // The pairs that ended leave the table now; their records stay for their exit calls.
  for (uint32_t slot : mGone) Erase(mSlots[slot].ka, mSlots[slot].kb);
}

// Linear probing's own removal: the entries after the hole that may move back into it do, so that no
// lookup stops early at it.
void PhysicsContacts::Erase(uint64_t ka, uint64_t kb) {
  const size_t mask = mTable.size() - 1;
  size_t hole = Home(ka, kb);
  while (mTable[hole].slot != kNone && (mTable[hole].ka != ka || mTable[hole].kb != kb)) hole = (hole + 1) & mask;
  if (mTable[hole].slot == kNone) return;
  --mIndexed;
  for (size_t at = (hole + 1) & mask; mTable[at].slot != kNone; at = (at + 1) & mask) {
    const size_t home = Home(mTable[at].ka, mTable[at].kb);
    // The entry stays if its home lies after the hole, up to where it sits (around the end).
    const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (stays) continue;
    mTable[hole] = mTable[at];
    hole = at;
  }
  mTable[hole] = Entry{};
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
    Mark& mark = mMarks[ev.slot];
    const bool stay = ev.phase == Phase::kStay;
    // A pair that stayed with nobody listening is passed over while nothing that decides who listens
    // has changed; its record is not even read.
    if (stay && mark.silent && mark.structure == World::structureVersion() &&
        mark.stayReceivers == Component::contactStayVersion())
      continue;
    const ContactPair& pair = mSlots[ev.slot];
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // A side that is gone gets nothing, and its partner hears nothing about it.
    bool heard = false;
    if (a && b) {
      heard = Send(a, b, pair, ev.phase, true);
      if ((b = pair.b.get()) && (a = pair.a.get())) heard = Send(b, a, pair, ev.phase, false) || heard;
    }
    if (stay) {
      // Nobody heard, so no call ran that could have changed what the versions stand for.
      mark.silent = !heard;
      mark.structure = World::structureVersion();
      mark.stayReceivers = Component::contactStayVersion();
    }
  }
  mEvents.clear();
  for (uint32_t slot : mGone) mFree.push_back(slot);
  mGone.clear();
  mReceivers.clear();
}

// Every component on the collider's object and on its body's object (for stays, only those that
// receive them), taken as references so that a call destroying one skips it.
bool PhysicsContacts::Send(Collider* self, Collider* other, const ContactPair& p, Phase phase, bool asA) {
  if (!self->IsAlive() || self->IsDestroying()) return false;
  // Most touching pairs stay touching with nobody listening: no references taken then.
  const std::vector<Component*>& candidates =
      phase == Phase::kStay ? self->stayCandidates() : self->contactCandidates();
  if (candidates.empty()) return false;
  mReceivers.clear();
  for (Component* comp : candidates) mReceivers.emplace_back(comp);
  if (!p.trigger) {
    SendCollision(other, p, phase, asA);
    return true;
  }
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
  return true;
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
