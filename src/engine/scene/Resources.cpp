/*
 * Keeps assets in a list held by the EngineContext and turns templates into live objects. Add,
 * Find and FindAll scan that list in order and hand out raw pointers, while the registry holds
 * shared ownership. Both Instantiate overloads go through Build, which runs the template's builder
 * inside a build scope of the target world. Prototypes are built once, in a separate world whose
 * build stays open.
 */
#include "engine/scene/Resources.h"

#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace fw {

struct ResourceRegistry {
  std::vector<std::shared_ptr<Asset>> assets;
};

namespace {

ResourceRegistry& Reg() { return EngineContext::Of(&EngineContext::resources); }

}  // namespace

std::string Asset::name() const {
  // "Ski/Vehicle" has its last slash at 3, so the name is what follows from 4, "Vehicle"; a path
  // with no slash is its own name.
  size_t slash = mPath.rfind('/');
  return slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

World& Resources::PrototypeWorld() {
  // Its build never closes, so nothing in it is ever woken or updated.
  static World* world = [] {
    // A new World makes itself current when there is none, so the earlier value, null included, is
    // put back.
    World* current = World::Current();
    auto* w = new World();
    World::SetCurrent(current);
    w->BeginBuild();
    return w;
  }();
  return *world;
}

GameObject* Template::prototype() {
  if (!mPrototype) {
    mPrototype = Resources::PrototypeWorld().CreateObject(name());
    mBuilder(*mPrototype);
  }
  return mPrototype;
}

void Resources::Add(std::string path, std::shared_ptr<Asset> asset) {
  if (!asset) return;
  asset->mPath = std::move(path);
  auto& assets = Reg().assets;
  for (auto& a : assets)
    if (a->mPath == asset->mPath) {
      // Replacing in place keeps the path's position in registration order and drops the
      // registry's hold on the old asset.
      a = std::move(asset);
      return;
    }
  assets.push_back(std::move(asset));
}

bool Resources::Has(std::string_view path) { return Find(path) != nullptr; }

Asset* Resources::Find(std::string_view path) {
  for (auto& a : Reg().assets)
    if (a->mPath == path) return a.get();
  return nullptr;
}

std::vector<Asset*> Resources::FindAll(std::string_view folder) {
  std::string prefix(folder);
  // The added slash keeps "Ski" from matching "Skier/Boat"; an empty folder stays empty and lists
  // everything.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<Asset*> out;
  for (auto& a : Reg().assets)
    if (prefix.empty() || a->mPath.compare(0, prefix.size(), prefix) == 0) out.push_back(a.get());
  return out;
}

namespace {

// position and rotation are both set or both null.
GameObject* Build(const Template* tpl, GameObject* parent, const Vector3* position, const Quaternion* rotation) {
  if (!tpl) {
    LogError("Resources: Instantiate: the template is missing");
    return nullptr;
  }
  World* world = parent ? parent->world() : World::Current();
  if (!world) return nullptr;
  World::BuildScope scope(*world);
  GameObject* root = world->CreateObject(tpl->name() + "(Clone)", parent);
  // Placed before the build closes, so creation calls see where the copy stands.
  if (position) root->transform().SetPositionAndRotation(*position, *rotation);
  tpl->Build(*root);
  return root;
}

}  // namespace

GameObject* Resources::Instantiate(const Template* tpl, GameObject* parent) {
  return Build(tpl, parent, nullptr, nullptr);
}

GameObject* Resources::Instantiate(const Template* tpl, const Vector3& position, const Quaternion& rotation,
                                   GameObject* parent) {
  return Build(tpl, parent, &position, &rotation);
}

void Resources::Clear() { Reg().assets.clear(); }

}  // namespace fw
