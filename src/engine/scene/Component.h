#pragma once
// A behaviour attached to a scene object. The world calls the lifecycle methods below; override the
// ones a component needs.
#include <string>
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
  virtual void OnApplicationQuit() {}
  // Stay calls come every physics step for every touching pair, so they go only to components that
  // ask for them (in their constructor); enter and exit calls go to every component.
  bool receivesContactStay() const { return mReceivesContactStay; }

  // Contacts, delivered after the physics step.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnJointBreak(float /*breakForce*/) {}

 protected:
  void SetReceivesContactStay(bool receives) { mReceivesContactStay = receives; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* mGameObject = nullptr;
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

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : mComponents)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : mComponents)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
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
