#include "engine/scene/SceneManager.h"

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

struct SceneEntry {
  std::string name;
  SceneManager::Builder builder;
};

struct State {
  std::vector<SceneEntry> scenes;
  std::string active;
  std::string pending;
  bool hasPending = false;
  Event<const std::string&> loaded;
};

State& S() {
  static State s;
  return s;
}

const SceneEntry* FindScene(std::string_view name) {
  for (const auto& e : S().scenes)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
  for (auto& e : S().scenes)
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  S().scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return FindScene(name) != nullptr; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> out;
  for (const auto& e : S().scenes) out.push_back(e.name);
  return out;
}

void SceneManager::LoadScene(std::string_view name) {
  if (!FindScene(name)) {
    LogError("SceneManager: LoadScene: there is no scene named \"" + std::string(name) + "\"");
    return;
  }
  S().pending = std::string(name);
  S().hasPending = true;
}

const std::string& SceneManager::activeSceneName() { return S().active; }
bool SceneManager::loadPending() { return S().hasPending; }

bool SceneManager::PerformPendingLoad(World& world) {
  if (!S().hasPending) return false;
  S().hasPending = false;
  std::string name = S().pending;
  return LoadSceneNow(world, name);
}

bool SceneManager::LoadSceneNow(World& world, std::string_view name) {
  const SceneEntry* scene = FindScene(name);
  if (!scene) {
    LogError("SceneManager: LoadScene: there is no scene named \"" + std::string(name) + "\"");
    return false;
  }
  Builder builder = scene->builder;  // the builder may register scenes itself
  Log("Scene: " + std::string(name));
  world.DestroySceneObjects();
  S().active = std::string(name);
  World* previous = World::Current();
  World::SetCurrent(&world);
  {
    World::BuildScope scope(world);
    builder();
  }
  World::SetCurrent(previous ? previous : &world);
  std::string loadedName = S().active;
  S().loaded.Raise(loadedName);
  return true;
}

Event<const std::string&>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::Clear() {
  S().scenes.clear();
  S().active.clear();
  S().hasPending = false;
}

}  // namespace fw
