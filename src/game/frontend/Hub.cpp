/*
 * Puts the shared prefix before a widget's path, so callers pass only the rest: "Options" is
 * looked up as "Canvas/Safe area/Options".
 */
#include "game/frontend/Hub.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"

namespace frostwake {

fw::GameObject* Hub::FindWidget(const fw::Component& inOnRoot, const std::string& inPath) {
  if (fw::Transform* t = inOnRoot.transform().Find(std::string(kSafeArea) + inPath)) return t->gameObject();
  fw::LogError("Hub: no widget " + std::string(kSafeArea) + inPath);
  return nullptr;
}

}  // namespace frostwake
