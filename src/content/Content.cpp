#include "content/Content.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace frostwake {

void RegisterContent() {
  fw::SceneManager::Register(kFirstScene, [] { fw::GameObject::Create("Splash"); });
}

}  // namespace frostwake
