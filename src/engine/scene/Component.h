#pragma once
// A behaviour attached to a scene object. The world calls the lifecycle methods below; override the
// ones a component needs.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace fw {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return mGameObject; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return mActiveAndEnabled; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs the routine at once up to its first wait; it then resumes as its waits say, and ends when
  // this component is destroyed or its object switched off.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The game's window gained or lost the keyboard (desktop only; a phone pauses the application).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}
  // Stay calls come every physics step for every touching pair, so they go only to components that
  // ask for them (in their constructor); enter and exit calls go to every component.
  bool receivesContactStay() const { return mReceivesContactStay; }
  // Changes whenever any component starts or stops receiving stays, so lists of receivers kept
  // against the scene's structure know to look again.
  static uint64_t contactStayVersion() { return sContactStayVersion; }

  // Contacts, delivered after the physics step.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnJointBreak(float /*breakForce*/) {}

 protected:
  void SetReceivesContactStay(bool receives) {
    if (receives != mReceivesContactStay) ++sContactStayVersion;
    mReceivesContactStay = receives;
  }

 private:
  friend class GameObject;
  friend class World;
  template <class T>
  friend struct ComponentLookup;

  // The frame calls a class overrides, known when it is added: the world's update passes walk only
  // the components that do something in them.
  enum Callbacks : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllCallbacks = 7 };
  template <class T>
  static constexpr uint8_t CallbacksOf();
  // A small number per component class, given the first time one is added, so lookups by kind can
  // remember their answer per class instead of asking the type system every time. 0: not known.
  static int NextClassId() { return ++sClassCount; }
  template <class T>
  static int ClassIdOf() {
    static const int id = NextClassId();
    return id;
  }

  static inline int sClassCount = 0;
  static inline uint64_t sContactStayVersion = 0;
  GameObject* mGameObject = nullptr;
  int mClassId = 0;
  uint8_t mCallbacks = kAllCallbacks;
  bool mReceivesContactStay = false;
  bool mEnabled = true;
  bool mActiveAndEnabled = false;
  bool mAwoken = false;
  bool mStarted = false;
  bool mStartQueued = false;
  bool mRegistered = false;  // listed in the world's update list
};

}  // namespace fw

#include "engine/scene/GameObject.h"

namespace fw {

namespace detail {
// True when T takes the member M from Component itself. A member T overrides privately cannot be
// named here, and counts as overridden.
template <class T>
concept InheritsUpdate = requires {
  requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
  requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsFixedUpdate = requires {
  requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
}  // namespace detail

template <class T>
constexpr uint8_t Component::CallbacksOf() {
  uint8_t callbacks = 0;
  if constexpr (!detail::InheritsUpdate<T>) callbacks |= kUpdate;
  if constexpr (!detail::InheritsLateUpdate<T>) callbacks |= kLateUpdate;
  if constexpr (!detail::InheritsFixedUpdate<T>) callbacks |= kFixedUpdate;
  return callbacks;
}

// Whether a component is a T. The answer depends only on the component's class, so it is worked out
// once per class and kept (a table per T, by class id).
template <class T>
struct ComponentLookup {
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      const int id = c->mClassId;
      if (id > 0) {
        static std::vector<int8_t> known;  // by class id: -1 not asked yet, 0 no, 1 yes
        if (static_cast<size_t>(id) >= known.size()) known.resize(static_cast<size_t>(id) + 1, -1);
        int8_t& is = known[static_cast<size_t>(id)];
        if (is < 0) is = dynamic_cast<T*>(c) ? 1 : 0;
        return is ? static_cast<T*>(c) : nullptr;
      }
    }
    return dynamic_cast<T*>(c);
  }
};

template <class T>
void GameObject::Describe(Component& component) {
  component.mClassId = Component::ClassIdOf<T>();
  component.mCallbacks = Component::CallbacksOf<T>();
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : mComponents)
    if (auto* t = ComponentLookup<T>::As(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : mComponents)
    if (auto* t = ComponentLookup<T>::As(c.get()); t && !c->IsDestroying()) out.push_back(t);
  return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : mTransform.children())
    if (T* t = c->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(out, includeInactive);
  return out;
}
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : mTransform.children()) c->gameObject()->template CollectInChildren<T>(out, includeInactive);
}
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent())
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return mGameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return mGameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return mGameObject->GetComponentInParent<T>();
}

}  // namespace fw
