#pragma once
// Scenes are registered by name with a builder that fills the world. Loading happens between frames:
// every object not marked to outlive scene loads is destroyed, then the builder runs and its objects
// get their creation calls; their Start calls come before their first update.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace fw {

class World;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  static std::vector<std::string> SceneNames();

  // Asks for a load at the end of this frame. An unknown name is logged and counts as a failed load.
  static void LoadScene(std::string_view name);
  static const std::string& activeSceneName();
  static bool loadPending();
  // Carries out a requested load now; the main loop calls this between frames.
  static bool PerformPendingLoad(World& world);
  // Loads at once (start-up and tests).
  static bool LoadSceneNow(World& world, std::string_view name);

  // A builder that cannot build its scene says so, with a short message a player can read; the load
  // then counts as failed. The message stays for the hub to show until ClearLoadError.
  static void FailLoad(std::string inMessage);
  static const std::string& lastLoadError();
  static const std::string& lastFailedScene();
  // How many loads have failed so far, so a watcher notices each one.
  static int failedLoads();
  static void ClearLoadError();

  // Raised after a scene has been built and its objects created, with the scene's name.
  static Event<const std::string&>& sceneLoaded();
  static void Clear();
};

}  // namespace fw
