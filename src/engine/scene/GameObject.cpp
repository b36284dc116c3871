/*
 * Makes, links, finds and destroys scene objects, handing creation and destruction to a World.
 * Activation and new components are recorded on the object first and then reported to its world;
 * an object without one, a prototype, changes with no report. The hierarchy is held by the
 * transforms, so walks to parents and children go through them.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace fw {

GameObject::GameObject(std::string name, World* world) : mName(std::move(name)), mWorld(world), mTransform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // A parent's world wins over the current one, so a child is not made in a different world from
  // its parent.
  World* world = parent ? parent->mWorld : World::Current();
  // Made with no world running: kept in the engine's own, which goes with the context.
  if (!world) world = &EngineContext::Of(&EngineContext::looseObjects);
  return world->CreateObject(std::move(name), parent);
}

GameObject* GameObject::parent() const { return mTransform.parent() ? mTransform.parent()->gameObject() : nullptr; }

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
  for (const GameObject* g = this; g; g = g->parent())
    if (!g->mActiveSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (mActiveSelf == active) return;
  mActiveSelf = active;
  if (mWorld) mWorld->OnActiveChanged(this);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* c : mTransform.children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set and the component stored before the world hears of it, so the world's handler
  // can already reach each from the other.
  c->mGameObject = this;
  mComponents.push_back(std::move(component));
  if (mWorld) mWorld->OnComponentAttached(c);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* t = mTransform.Find(path);
  return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) {
  World* world = World::Current();
  if (!world || path.empty()) return nullptr;
  if (path.front() == '/') {
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* r : world->roots()) {
      // Roots may share a name, so a failed match moves on to the next root rather than ending the
      // search.
      if (r->name() != rootName || !r->activeInHierarchy()) continue;
      GameObject* g = rest.empty() ? r : r->FindChild(rest);
      if (g && g->activeInHierarchy()) return g;
    }
    return nullptr;
  }
  // The last path part names the object; the parts before it must be its parents, in order.
  size_t lastSlash = path.rfind('/');
  std::string_view leaf = lastSlash == std::string_view::npos ? path : path.substr(lastSlash + 1);
  for (GameObject* g : world->AllObjects(false)) {
    if (g->name() != leaf) continue;
    if (lastSlash == std::string_view::npos) return g;
    // Reads the prefix from its end while climbing: for "Canvas/Safe area/Laps" the parent must be
    // "Safe area" and its parent "Canvas". What lies above "Canvas" is not checked.
    std::string_view prefix = path.substr(0, lastSlash);
    const GameObject* p = g->parent();
    bool match = true;
    while (!prefix.empty()) {
      size_t s = prefix.rfind('/');
      std::string_view part = s == std::string_view::npos ? prefix : prefix.substr(s + 1);
      prefix = s == std::string_view::npos ? std::string_view() : prefix.substr(0, s);
      if (!p || p->name() != part) {
        match = false;
        break;
      }
      p = p->parent();
    }
    if (match) return g;
  }
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->mTransform.root()->gameObject();
  if (root != object) LogWarning("DontDestroyOnLoad only works for root objects");
  // Given a child, the call still marks its root, after the warning.
  root->mPersistent = true;
}

void Destroy(Object* object) {
  if (!object) return;
  // An object with no world, such as a prototype, is left untouched.
  if (auto* g = dynamic_cast<GameObject*>(object); g && g->world())
    g->world()->Destroy(object);
  else if (auto* c = dynamic_cast<Component*>(object); c && c->gameObject() && c->gameObject()->world())
    c->gameObject()->world()->Destroy(object);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* g = dynamic_cast<GameObject*>(object); g && g->world())
    g->world()->DestroyImmediate(object);
  else if (auto* c = dynamic_cast<Component*>(object); c && c->gameObject() && c->gameObject()->world())
    c->gameObject()->world()->DestroyImmediate(object);
}

}  // namespace fw
