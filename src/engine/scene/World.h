#pragma once
// The running world: every live object, the lifecycle calls in their order, the routines and the
// end-of-frame destruction. One world runs at a time; the main loop drives it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace fw {

class Component;
class World;
struct RoutineEntry;

struct SceneState {
  World* current = nullptr;
  RoutineEntry* runningEntry = nullptr;  // the routine being resumed, while it runs
};

struct RoutineEntry {
  RoutineHandle id = 0;
  Component* owner = nullptr;
  std::shared_ptr<bool> ownerAlive;
  std::coroutine_handle<> top;     // the started routine; destroying it ends the whole chain
  std::coroutine_handle<> resume;  // the innermost routine, waiting
  RoutineWake wake = RoutineWake::kNone;
  double wakeTime = 0.0;
  int64_t setFrame = 0;
  bool done = false;
};

class World {
 public:
  World();
  ~World();
  static World* Current() { return S().current; }
  static void SetCurrent(World* world) { S().current = world; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

  // Root objects in scene order.
  const std::vector<GameObject*>& roots() const { return mRoots; }
  int RootIndex(const GameObject* object) const;
  // Every object, depth first through the roots in order.
  std::vector<GameObject*> AllObjects(bool includeInactive) const;
  // Every component of the kind, in scene order. Many callers ask every frame, so the answer is kept
  // until the scene's structure changes.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return ObjectsOfType<T>(includeInactive);
  }
  // The same list without a copy: valid until the scene's structure changes and the kind is asked
  // for again, so walk it without adding, destroying or switching anything.
  template <class T>
  const std::vector<T*>& ObjectsOfType(bool includeInactive = false) const {
    std::unique_ptr<FindCache>& slot = mFindCache[{KindTag<T>(), includeInactive}];
    if (!slot) slot = std::make_unique<TypedFindCache<T>>();
    auto& cache = static_cast<TypedFindCache<T>&>(*slot);
    if (cache.version != sStructureVersion) {
      cache.found.clear();
      for (GameObject* g : AllObjects(includeInactive))
        for (T* t : g->GetComponents<T>())
          if (includeInactive || t->enabled()) cache.found.push_back(t);
      cache.version = sStructureVersion;
    }
    return cache.found;
  }
  template <class T>
  T* FindObjectOfType() const {
    const std::vector<T*>& all = ObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }

  // While a build is open (scene or template), creation calls wait until the build closes.
  void BeginBuild() { ++mBuildDepth; }
  void EndBuild();
  class BuildScope {
   public:
    explicit BuildScope(World& w) : mWorld(w) { mWorld.BeginBuild(); }
    ~BuildScope() { mWorld.EndBuild(); }

   private:
    World& mWorld;
  };

  // The frame's lifecycle passes, called by the main loop in the engine's frame order.
  void RunStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  void ResumeRoutines(RoutineWake wake);
  void ProcessDestroys();

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationQuit();
  // Calls fn for every live, awoken component in update order.
  void ForEachComponent(const std::function<void(Component&)>& fn);

  // Destroys every object that does not outlive scene loads, at once.
  void DestroySceneObjects();
  // Destroys everything, at once (shutdown).
  void DestroyAll();

  void Destroy(Object* object);
  void DestroyImmediate(Object* object);

  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle id);
  void StopRoutines(Component* owner);
  size_t routineCount() const { return mRoutines.size(); }
  static RoutineEntry*& runningEntry() { return S().runningEntry; }

  // Hooks for the object lifecycle.
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* object);
  void OnComponentEnabledChanged(Component* c);
  void OnParentChanged(GameObject* object, bool wasRoot);

  size_t objectCount() const { return mObjects.size(); }

  // Changes whenever a component is added, destroyed, switched on or off, or an object moves in the
  // hierarchy. Lookups that walk objects (a collider's body, say) cache their answer against it.
  static uint64_t structureVersion() { return sStructureVersion; }
  static void TouchStructure() { ++sStructureVersion; }

 private:
  void Activate(GameObject* g);
  void RefreshActive(Component* c);
  void Awaken(Component* c);
  void QueueStart(Component* c);
  void DestroyNow(GameObject* g);
  void DestroyComponentNow(Component* c);
  void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) const;
  void CompactComponents();
  // Takes a component out of the update lists (its places become null until the next compaction).
  void Unlist(Component* c);
  // One frame pass over a list: calls kCall on every started, active and enabled component.
  template <void (Component::*kCall)()>
  static void CallEach(const std::vector<Component*>& list);
  void ResumeEntry(RoutineEntry& e);

  // One address per kind asked for: a cheap key.
  template <class T>
  static const void* KindTag() {
    static const char tag = 0;
    return &tag;
  }
  struct FindCache {
    virtual ~FindCache() = default;
    uint64_t version = 0;
  };
  template <class T>
  struct TypedFindCache : FindCache {
    std::vector<T*> found;
  };
  // Looked up only, never walked.
  mutable std::map<std::pair<const void*, bool>, std::unique_ptr<FindCache>> mFindCache;
  static SceneState& S() { return EngineContext::Of(&EngineContext::scene); }
  static inline uint64_t sStructureVersion = 1;
  std::vector<std::unique_ptr<GameObject>> mObjects;
  std::vector<GameObject*> mRoots;
  std::vector<Component*> mComponents;  // update order: creation order
  // The components whose class overrides the call, in the same order.
  std::vector<Component*> mUpdaters;
  std::vector<Component*> mLateUpdaters;
  std::vector<Component*> mFixedUpdaters;
  std::vector<Component*> mPendingAwake;
  std::vector<Component*> mStartQueue;
  std::vector<Object*> mPendingDestroy;
  std::vector<std::unique_ptr<RoutineEntry>> mRoutines;
  std::vector<RoutineHandle> mWaking;  // ResumeRoutines' list of who wakes, kept for its capacity
  RoutineHandle mNextRoutineId = 1;
  int mBuildDepth = 0;
  bool mComponentsDirty = false;
};

}  // namespace fw
