/*
 * Holds the named scene builders and carries out loads. LoadScene only notes a request;
 * PerformPendingLoad takes it up later and hands it to LoadSceneNow, which clears the old scene's
 * objects, runs the builder inside a build scope and raises the loaded event. FailLoad may be
 * called during that build and turns its result into a failure. The state lives in the
 * EngineContext and is reached through S().
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

struct SceneEntry {
  std::string name;
  SceneManager::Builder builder;
};

}  // namespace

// building spans the builder and the closing of its scope; buildFailed is the outcome of the
// latest build.
struct SceneRegistryState {
  std::vector<SceneEntry> scenes;
  std::string active;
  std::string pending;
  bool hasPending = false;
  bool building = false;
  bool buildFailed = false;
  std::string lastError;
  std::string lastFailed;
  int failures = 0;
  Event<const std::string&> loaded;
};

namespace {

SceneRegistryState& S() { return EngineContext::Of(&EngineContext::scenes); }

const SceneEntry* FindScene(std::string_view name) {
  for (const auto& e : S().scenes)
    if (e.name == name) return &e;
  return nullptr;
}

// An unknown name has been logged already by its caller.
void RecordFailure(std::string_view scene, std::string message, bool log = true) {
  if (log) LogError("SceneManager: scene \"" + std::string(scene) + "\" did not load: " + message);
  S().lastFailed = std::string(scene);
  S().lastError = std::move(message);
  S().failures += 1;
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
    RecordFailure(name, "there is no scene named \"" + std::string(name) + "\"", false);
    return;
  }
  S().pending = std::string(name);
  S().hasPending = true;
}

const std::string& SceneManager::activeSceneName() { return S().active; }
bool SceneManager::loadPending() { return S().hasPending; }

bool SceneManager::PerformPendingLoad(World& world) {
  if (!S().hasPending) return false;
  // Cleared before loading, so a LoadScene call from the builder stays pending for the next time
  // round.
  S().hasPending = false;
  // Copied, because a LoadScene call from an OnDestroy would overwrite pending before the name is
  // last read.
  std::string name = S().pending;
  return LoadSceneNow(world, name);
}

bool SceneManager::LoadSceneNow(World& world, std::string_view name) {
  const SceneEntry* scene = FindScene(name);
  if (!scene) {
    LogError("SceneManager: LoadScene: there is no scene named \"" + std::string(name) + "\"");
    RecordFailure(name, "there is no scene named \"" + std::string(name) + "\"", false);
    return false;
  }
  Builder builder = scene->builder;  // the builder may register scenes itself
  Log("Scene: " + std::string(name));
  world.DestroySceneObjects();
  // Set before the builder runs, so FailLoad records this scene's name.
  S().active = std::string(name);
  World* previous = World::Current();
  World::SetCurrent(&world);
  S().building = true;
  S().buildFailed = false;
  {
    // Awake and OnEnable calls run as this scope closes, before building is cleared, so a FailLoad
    // from them still fails the load.
    World::BuildScope scope(world);
    builder();
  }
  S().building = false;
  World::SetCurrent(previous ? previous : &world);
  // A copy, so a handler that loads another scene does not change the name later handlers receive.
  std::string loadedName = S().active;
  S().loaded.Raise(loadedName);
  return !S().buildFailed;
}

void SceneManager::FailLoad(std::string inMessage) {
  if (S().building) S().buildFailed = true;
  RecordFailure(S().active, std::move(inMessage));
}

const std::string& SceneManager::lastLoadError() { return S().lastError; }
const std::string& SceneManager::lastFailedScene() { return S().lastFailed; }
int SceneManager::failedLoads() { return S().failures; }
void SceneManager::ClearLoadError() {
  // The failure count stays, since watchers compare it with an earlier value.
  S().lastError.clear();
  S().lastFailed.clear();
}

Event<const std::string&>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::Clear() {
  S().scenes.clear();
  S().active.clear();
  S().hasPending = false;
  ClearLoadError();
}

}  // namespace fw
