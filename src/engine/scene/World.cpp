/*
 * Owns the scene's objects and drives component lifecycles, routines and destruction. Attached
 * components are woken at once or when the outermost build closes; RefreshActive then decides
 * OnEnable and OnDisable and queues Start, and the update passes call only started, active
 * components. Routines are heap entries that the wake passes resume and sweep. Callbacks may
 * create or destroy objects, so many loops work on weak references, ids or fixed counts, and
 * removal blanks list slots that CompactComponents clears before a later pass.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"

namespace fw {

World::World() {
  if (!S().current) S().current = this;
}

World::~World() {
  DestroyAll();
  // A world that outlives the process's context (one kept to the end) has nothing to clear.
  if (EngineContext* context = EngineContext::Find())
    if (SceneState* scene = context->scene.get(); scene && scene->current == this) scene->current = nullptr;
}

// mObjects owns the objects, while mRoots and the transform links hold plain pointers. A parent
// from another world is ignored and the object becomes a root here.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  GameObject* g = owned.get();
  mObjects.push_back(std::move(owned));
  if (parent && parent->world() == this) {
    g->mTransform.mParent = &parent->mTransform;
    parent->mTransform.mChildren.push_back(&g->mTransform);
  } else {
    mRoots.push_back(g);
  }
  return g;
}

int World::RootIndex(const GameObject* object) const {
  auto it = std::find(mRoots.begin(), mRoots.end(), object);
  return it == mRoots.end() ? -1 : static_cast<int>(it - mRoots.begin());
}

void World::CollectSubtree(GameObject* g, std::vector<GameObject*>& out) const {
  out.push_back(g);
  for (Transform* c : g->mTransform.children()) CollectSubtree(c->gameObject(), out);
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(mObjects.size());
  struct Walker {
    static void Walk(GameObject* g, bool inactive, std::vector<GameObject*>& out) {
      if (!inactive && !g->activeSelf()) return;
      if (g->IsDestroying() && !g->IsAlive()) return;
      out.push_back(g);
      for (Transform* c : g->transform().children()) Walk(c->gameObject(), inactive, out);
    }
  };
  for (GameObject* r : mRoots) Walker::Walk(r, includeInactive, out);
  return out;
}

// --- creation and activation -------------------------------------------------------------------

void World::OnComponentAttached(Component* c) {
  ++sStructureVersion;
  c->mRegistered = true;
  mComponents.push_back(c);
  if (c->mCallbacks & Component::kUpdate) mUpdaters.push_back(c);
  if (c->mCallbacks & Component::kLateUpdate) mLateUpdaters.push_back(c);
  if (c->mCallbacks & Component::kFixedUpdate) mFixedUpdaters.push_back(c);
  // During a build the component only waits in line. Outside one, a component on an inactive
  // object is left unwoken until Activate reaches it.
  if (mBuildDepth > 0)
    mPendingAwake.push_back(c);
  else if (c->gameObject()->activeInHierarchy())
    Awaken(c);
}

void World::Awaken(Component* c) {
  // Set before the call, so activation changes made inside Awake go to RefreshActive and cannot
  // wake it twice.
  c->mAwoken = true;
  // Awake may destroy its own object at once (a second instance of a service): c is gone then.
  std::shared_ptr<bool> alive = c->LifeToken();
  c->Awake();
  if (*alive) RefreshActive(c);
}

// Acts only when the wanted state differs from the stored one, so repeated calls do nothing.
// Before Awake the wanted state is false.
void World::RefreshActive(Component* c) {
  bool want = c->mAwoken && c->mEnabled && !c->IsDestroying() && c->gameObject()->activeInHierarchy();
  if (want == c->mActiveAndEnabled) return;
  ++sStructureVersion;
  c->mActiveAndEnabled = want;
  if (want) {
    c->OnEnable();
    QueueStart(c);
  } else {
    c->OnDisable();
  }
}

void World::QueueStart(Component* c) {
  if (c->mStarted || c->mStartQueued) return;
  c->mStartQueued = true;
  mStartQueue.push_back(c);
}

void World::EndBuild() {
  // Builds nest: with two open the depth goes from 2 to 1 and nothing wakes until the outer one
  // ends.
  if (--mBuildDepth > 0) return;
  // Creation calls of everything the build made, in the order it was added.
  std::vector<WeakRef<Component>> pending;
  pending.reserve(mPendingAwake.size());
  for (Component* c : mPendingAwake) pending.emplace_back(c);
  mPendingAwake.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    // An earlier Awake may have destroyed, woken or deactivated a later component, so each is
    // tested again. Those on inactive objects wait for Activate.
    if (c && !c->mAwoken && c->gameObject()->activeInHierarchy()) Awaken(c);
  }
}

void World::Activate(GameObject* g) {
  std::vector<GameObject*> subtree;
  CollectSubtree(g, subtree);
  std::vector<WeakRef<Component>> comps;
  for (GameObject* o : subtree)
    for (auto& c : o->mComponents) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    if (!c->mAwoken) {
      if (mBuildDepth == 0 && c->gameObject()->activeInHierarchy()) Awaken(c);
    } else {
      RefreshActive(c);
    }
  }
}

void World::OnActiveChanged(GameObject* g) {
  ++sStructureVersion;
  if (g->activeInHierarchy()) {
    Activate(g);
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(g, subtree);
  for (GameObject* o : subtree)
    for (auto& c : o->mComponents) {
      RefreshActive(c.get());
      // Routines end when the object is deactivated, after OnDisable so that one started there is
      // stopped too.
      StopRoutines(c.get());
    }
}

void World::OnComponentEnabledChanged(Component* c) {
  ++sStructureVersion;
  // Disabling only the component does not stop its routines here, unlike deactivating its object.
  if (c->mAwoken) RefreshActive(c);
}

void World::OnParentChanged(GameObject* g, bool wasRoot) {
  ++sStructureVersion;
  bool isRoot = g->mTransform.parent() == nullptr;
  if (wasRoot && !isRoot) mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), g), mRoots.end());
  // A detached object becomes the last root. Activity is then worked out again, since the new
  // parent chain may be active where the old one was not, or the reverse.
  if (!wasRoot && isRoot) mRoots.push_back(g);
  OnActiveChanged(g);
}

// --- the frame's passes ----------------------------------------------------------------------------

void World::RunStarts() {
  // Repeats until the queue is empty, so components enabled by a Start get theirs in the same
  // call. The swap keeps such additions out of the list being walked.
  while (!mStartQueue.empty()) {
    std::vector<Component*> queue;
    queue.swap(mStartQueue);
    for (Component* c : queue) {
      c->mStartQueued = false;
      if (c->mActiveAndEnabled && !c->mStarted) {
        c->mStarted = true;
        c->Start();
      }
    }
  }
}

void World::CompactComponents() {
  if (!mComponentsDirty) return;
  for (auto* list : {&mComponents, &mUpdaters, &mLateUpdaters, &mFixedUpdaters}) std::erase(*list, nullptr);
  mComponentsDirty = false;
}

void World::Unlist(Component* c) {
  // Slots are blanked, not erased, so a CallEach pass under way keeps its indices.
  for (auto* list : {&mComponents, &mUpdaters, &mLateUpdaters, &mFixedUpdaters})
    std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
  mComponentsDirty = true;
}

// Components added during a pass wait for the next one.
template <void (Component::*kCall)()>
void World::CallEach(const std::vector<Component*>& list) {
  // Walks by index up to the starting size, because a call may append to this same list and move
  // its storage.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->mStarted && c->mActiveAndEnabled) (c->*kCall)();
  }
}

void World::FixedUpdateAll() {
  CompactComponents();
  CallEach<&Component::FixedUpdate>(mFixedUpdaters);
}

void World::UpdateAll() {
  CompactComponents();
  CallEach<&Component::Update>(mUpdaters);
}

void World::LateUpdateAll() {
  CompactComponents();
  CallEach<&Component::LateUpdate>(mLateUpdaters);
}

void World::ForEachComponent(const std::function<void(Component&)>& fn) {
  CompactComponents();
  std::vector<WeakRef<Component>> all(mComponents.begin(), mComponents.end());
  for (auto& ref : all)
    if (Component* c = ref.get(); c && c->mAwoken) fn(*c);
}

void World::SendApplicationPause(bool paused) {
  // Tests the object alone, so disabled components on active objects are told too; the focus and
  // quit calls work alike.
  ForEachComponent([paused](Component& c) {
    if (c.gameObject()->activeInHierarchy()) c.OnApplicationPause(paused);
  });
}

void World::SendApplicationFocus(bool hasFocus) {
  ForEachComponent([hasFocus](Component& c) {
    if (c.gameObject()->activeInHierarchy()) c.OnApplicationFocus(hasFocus);
  });
}

void World::SendApplicationQuit() {
  ForEachComponent([](Component& c) {
    if (c.gameObject()->activeInHierarchy()) c.OnApplicationQuit();
  });
}

// --- routines -----------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  // Heap entries keep their address while mRoutines grows, which the promise, the running slot and
  // ResumeEntry depend on.
  RoutineEntry* e = entry.get();
  e->id = mNextRoutineId++;
  e->owner = owner;
  e->ownerAlive = owner->LifeToken();
  Routine::Handle h = routine.Release();
  h.promise().entry = e;
  e->top = h;
  e->resume = h;
  mRoutines.push_back(std::move(entry));
  RoutineHandle id = e->id;
  // Runs the body up to its first wait before StartRoutine returns; a routine that never waits is
  // already done and is swept by a later pass.
  ResumeEntry(*e);
  return id;
}

void World::ResumeEntry(RoutineEntry& e) {
  RoutineEntry*& running = runningEntry();
  // Saved and restored, because a routine may start another; waits that follow must again land in
  // the outer entry.
  RoutineEntry* previous = running;
  running = &e;
  e.wake = RoutineWake::kNone;
  e.resume.resume();
  running = previous;
  if (e.top.done()) e.done = true;
}

// Only marks the entry: a routine may stop itself, and its frame cannot be destroyed while it
// runs. ResumeRoutines frees it later.
void World::StopRoutine(RoutineHandle id) {
  for (auto& e : mRoutines)
    if (e->id == id) e->done = true;
}

void World::StopRoutines(Component* owner) {
  for (auto& e : mRoutines)
    if (e->owner == owner) e->done = true;
}

void World::ResumeRoutines(RoutineWake wake) {
  // Decide first who wakes, so a routine that waits again in this pass waits for the next one.
  int64_t frame = Time::frameCount();
  double now = Time::timeAsDouble();
  // The list is kept from pass to pass (a pass inside a routine's resumption finds it taken and makes
  // its own), so a frame's passes allocate nothing.
  std::vector<RoutineHandle> waking;
  waking.swap(mWaking);
  waking.clear();
  for (auto& e : mRoutines) {
    if (e->done || e->wake != wake) continue;
    bool ready = false;
    switch (wake) {
      case RoutineWake::kTime:
        // Wait(0.5) begun in frame 10 at time 2.0 is due from frame 11 on, once the clock reaches
        // 2.5; the 1e-9 absorbs rounding error.
        ready = frame > e->setFrame && now >= e->wakeTime - 1e-9;
        break;
      case RoutineWake::kNextFrame:
        ready = frame > e->setFrame;
        break;
      case RoutineWake::kEndOfFrame:
        // Needs no frame test: the list is fixed before anything resumes, so a new end-of-frame
        // wait is left for the next pass.
        ready = true;
        break;
      case RoutineWake::kNone:
        break;
    }
    if (ready) waking.push_back(e->id);
  }
  for (RoutineHandle id : waking) {
    // Looked up by id each time, since a resumed routine can start others and move the vector's
    // storage.
    for (size_t i = 0; i < mRoutines.size(); ++i) {
      RoutineEntry& e = *mRoutines[i];
      if (e.id != id) continue;
      if (!e.done && *e.ownerAlive) ResumeEntry(e);
      break;
    }
  }
  if (mWaking.capacity() < waking.capacity()) mWaking.swap(waking);
  // Sweep finished and stopped routines. A stopped routine is never running here.
  bool anyDone = false;
  for (auto& e : mRoutines) {
    if (!*e->ownerAlive) e->done = true;
    anyDone = anyDone || e->done;
  }
  // Most passes end none: the partition (which takes a buffer) only runs when one did.
  if (!anyDone) return;
  // A partition keeps the finished entries intact behind the live ones, so their frames can be
  // destroyed; the survivors stay in start order.
  auto dead = std::stable_partition(mRoutines.begin(), mRoutines.end(), [](auto& e) { return !e->done; });
  // Destroying the top frame also destroys the Routine objects it holds, and with them the nested
  // frames.
  for (auto it = dead; it != mRoutines.end(); ++it) (*it)->top.destroy();
  mRoutines.erase(dead, mRoutines.end());
}

// --- destruction ---------------------------------------------------------------------------------

void World::Destroy(Object* object) {
  if (!object || !object->IsAlive() || object->mDestroying) return;
  object->mDestroying = true;
  mPendingDestroy.push_back(object);
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  object->mDestroying = true;
  if (auto* g = dynamic_cast<GameObject*>(object))
    DestroyNow(g);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
}

void World::ProcessDestroys() {
  // Repeats because OnDestroy may queue more. If a parent and its child are both in the batch,
  // destroying the parent kills the child's reference and it is skipped.
  while (!mPendingDestroy.empty()) {
    std::vector<WeakRef<Object>> batch;
    for (Object* o : mPendingDestroy) batch.emplace_back(o);
    mPendingDestroy.clear();
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o))
        DestroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
  }
}

void World::DestroyComponentNow(Component* c) {
  ++sStructureVersion;
  WeakRef<Component> ref(c);
  c->mDestroying = true;
  if (c->mActiveAndEnabled) {
    c->mActiveAndEnabled = false;
    c->OnDisable();
  }
  if (ref && c->mAwoken) c->OnDestroy();
  // A callback may have destroyed the component itself, and then the cleanup is already done.
  if (!ref) return;
  StopRoutines(c);
  Unlist(c);
  std::erase(mPendingAwake, c);
  std::erase(mStartQueue, c);
  std::erase(mPendingDestroy, static_cast<Object*>(c));
  auto& list = c->gameObject()->mComponents;
  c->MarkDead();
  list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

// Works in stages over the whole subtree: mark, OnDisable for all, OnDestroy for all, unlink,
// free. The callbacks thus run before any of it is unlinked here.
void World::DestroyNow(GameObject* g) {
  ++sStructureVersion;
  std::vector<GameObject*> subtree;
  CollectSubtree(g, subtree);
  std::vector<WeakRef<Component>> comps;
  for (GameObject* o : subtree) {
    o->mDestroying = true;
    for (auto& c : o->mComponents) {
      c->mDestroying = true;
      comps.emplace_back(c.get());
    }
  }
  for (auto& ref : comps)
    if (Component* c = ref.get(); c && c->mActiveAndEnabled) {
      c->mActiveAndEnabled = false;
      c->OnDisable();
    }
  for (auto& ref : comps)
    if (Component* c = ref.get(); c && c->mAwoken) c->OnDestroy();
  if (!g->IsAlive()) return;  // destroyed from inside its own OnDestroy
  // Forget every raw pointer into the subtree before freeing it.
  std::unordered_set<const Object*> dying;
  for (GameObject* o : subtree) {
    dying.insert(o);
    for (auto& c : o->mComponents) dying.insert(c.get());
  }
  for (auto& c : mComponents)
    if (c && dying.count(c)) {
      StopRoutines(c);
      c = nullptr;
      mComponentsDirty = true;
    }
  for (auto* list : {&mUpdaters, &mLateUpdaters, &mFixedUpdaters})
    for (auto& c : *list)
      if (c && dying.count(c)) c = nullptr;
  auto gone = [&](const Object* o) { return dying.count(o) > 0; };
  std::erase_if(mPendingAwake, gone);
  std::erase_if(mStartQueue, gone);
  std::erase_if(mPendingDestroy, gone);
  g->mTransform.DetachFromParent();
  std::erase(mRoots, g);
  for (GameObject* o : subtree) {
    for (auto& c : o->mComponents) c->MarkDead();
    o->MarkDead();
  }
  std::erase_if(mObjects, [&](const std::unique_ptr<GameObject>& p) { return dying.count(p.get()) > 0; });
}

void World::DestroySceneObjects() {
  std::vector<WeakRef<GameObject>> roots;
  // Only a root's own mark is looked at, so a persistent child goes with a root that is not.
  for (GameObject* r : mRoots)
    if (!r->mPersistent) roots.emplace_back(r);
  for (auto& ref : roots)
    if (GameObject* r = ref.get()) DestroyNow(r);
  ProcessDestroys();
}

// Takes persistent objects as well. The root list is read afresh each time, since OnDestroy can
// change it.
void World::DestroyAll() {
  while (!mRoots.empty()) DestroyNow(mRoots.back());
  mPendingDestroy.clear();
  for (auto& e : mRoutines) e->top.destroy();
  mRoutines.clear();
}

}  // namespace fw
