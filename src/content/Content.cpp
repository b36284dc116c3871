#include "content/Content.h"

#include "content/VehicleTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace frostwake {

void RegisterContent() {
  RegisterVehicleTemplates();
  fw::SceneManager::Register(kFirstScene, [] { fw::GameObject::Create("Splash"); });
}

}  // namespace frostwake
