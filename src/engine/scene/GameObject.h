#pragma once
// A named object in the scene hierarchy with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace fw {

class Component;
class World;

class GameObject : public Object {
 public:
  // A new object at the root of the running world (or under parent).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  const std::string& tag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  int layer() const { return mLayer; }
  void SetLayer(int layer) {
    mLayer = layer;
    ++sLayerVersion;
  }
  // Sets the layer of this object and everything below it.
  void SetLayerRecursively(int layer);
  // Changes whenever any object's layer is set, so a reader of layers (the physics world's filters)
  // need not look at every object each step.
  static uint64_t layerVersion() { return sLayerVersion; }

  Transform& transform() { return mTransform; }
  const Transform& transform() const { return mTransform; }
  World* world() const { return mWorld; }
  GameObject* parent() const;

  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Adds a component built with the given arguments. On a live object it is created (Awake, OnEnable)
  // at once, or at the end of the build when the object is being built from a scene or template.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Describe<T>(*raw);
    Attach(std::move(owned));
    return raw;
  }
  // Lookups skip components that are being destroyed. Defined in Component.h.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

  // A live object by path: "/Ocean" names a root object, "Canvas/Safe area/Laps" any object whose
  // path ends so. Only active objects are found.
  static GameObject* Find(std::string_view path);
  // A child by relative path.
  GameObject* FindChild(std::string_view path) const;

  // Kept alive across scene loads (root objects only, as the engine has always done).
  static void DontDestroyOnLoad(GameObject* object);
  bool outlivesSceneLoads() const { return mPersistent; }

  bool isPrototype() const { return mWorld == nullptr; }

 private:
  friend class World;
  friend class Transform;
  friend class Resources;
  GameObject(std::string name, World* world);
  void Attach(std::unique_ptr<Component> component);
  // Gives the new component its class id and the frame calls its class overrides. Defined in Component.h.
  template <class T>
  static void Describe(Component& component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  static inline uint64_t sLayerVersion = 0;
  std::string mName;
  std::string mTag = "Untagged";
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mPersistent = false;
  World* mWorld;
  Transform mTransform;
  std::vector<std::unique_ptr<Component>> mComponents;
};

// Destroys at the end of the frame (components first told OnDisable and OnDestroy).
void Destroy(Object* object);
// Destroys now. For editors and tests; game code uses Destroy.
void DestroyImmediate(Object* object);

}  // namespace fw

#include "engine/scene/Component.h"
