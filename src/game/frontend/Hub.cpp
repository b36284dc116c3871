/*
 * Finds hub widgets by path below the safe area and tells which side buttons the running platform
 * has, so callers can skip the other platform's button before a lookup logs it as an error.
 */
#include "game/frontend/Hub.h"

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"

namespace frostwake {

fw::GameObject* Hub::FindWidget(const fw::Component& inOnRoot, const std::string& inPath) {
  if (fw::Transform* t = inOnRoot.transform().Find(std::string(kSafeArea) + inPath)) return t->gameObject();
  fw::LogError("Hub: no widget " + std::string(kSafeArea) + inPath);
  return nullptr;
}

bool Hub::IsOnThisPlatform(const std::string& inName) {
  const bool phone = fw::Application::isMobilePlatform();
  if (inName == kMoreGamesButton) return phone;
  if (inName == kQuitButton) return !phone;
  return true;
}

}  // namespace frostwake
