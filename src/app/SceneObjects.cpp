/*
 * Looks through the current world's roots by name; when several share the name, the first one that
 * holds the path wins.
 */
#include "app/SceneObjects.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace frostwake {

fw::GameObject* SceneObject(std::string_view inRoot, std::string_view inPath) {
  fw::World* world = fw::World::Current();
  if (!world) return nullptr;
  for (fw::GameObject* root : world->roots())
    if (root->name() == inRoot)
      if (fw::GameObject* found = root->FindChild(inPath)) return found;
  return nullptr;
}

}  // namespace frostwake
