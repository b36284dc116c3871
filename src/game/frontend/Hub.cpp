#include "game/frontend/Hub.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/fx/VoSound.h"

namespace frostwake {

fw::GameObject* Hub::FindWidget(const fw::Component& inOnRoot, const std::string& inPath) {
  if (fw::Transform* t = inOnRoot.transform().Find(std::string(kSafeArea) + inPath)) return t->gameObject();
  fw::LogError("Hub: no widget " + std::string(kSafeArea) + inPath);
  return nullptr;
}

void Hub::PlayClick() {
  if (VoSound::sInstance) VoSound::sInstance->Play("Button");
}

}  // namespace frostwake
