#pragma once
// Loads a scene, optionally through a light loader scene: a VoSceneLoader placed in the loader scene
// frees what it can there and goes on to the scene named last. Nothing in the shipped scenes uses this
// (scenes change through SceneManager and the race flow); kept for scenes that do.
#include <string>

#include "engine/scene/Component.h"

namespace frostwake {

class VoSceneLoader : public fw::Component {
 public:
  static inline bool sIsCleanupRequired = true;
  static inline bool sIsLoadOnStart = true;
  static inline std::string sLevelName;

  static void Load();
  static void Load(const std::string& inLevelName);
  static void Load(const std::string& inLevelName, const std::string& inLoaderName);

  void Start() override;
};

}  // namespace frostwake
