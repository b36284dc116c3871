#include "game/services/LoomDeckIcon.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

namespace {

bool Contains(const std::vector<std::string>& inNames, const std::string& inName) {
  return std::find(inNames.begin(), inNames.end(), inName) != inNames.end();
}

}  // namespace

void LoomDeckIcon::Start() {
  if (_this && _this != this) {
    Destroy(gameObject());
    return;
  }
  _this = this;
  GameObject::DontDestroyOnLoad(gameObject());
  OnEnable();
}

void LoomDeckIcon::OnEnable() {
  if (_this != this || mIsListening) return;
  SceneManager::sceneLoaded().Add(this, &LoomDeckIcon::OnSceneLoaded);
  mIsListening = true;
}

void LoomDeckIcon::OnDisable() {
  if (!mIsListening) return;
  SceneManager::sceneLoaded().Remove(this, &LoomDeckIcon::OnSceneLoaded);
  mIsListening = false;
}

void LoomDeckIcon::OnDestroy() {
  OnDisable();
  if (_this == this) _this = nullptr;
}

void LoomDeckIcon::OnSceneLoaded(const std::string& inName) {
  if (Contains(largeIcon, inName))
    LoomDeck::SetIconSize(LoomDeck::IconSize::Large);
  else if (Contains(smallIcon, inName))
    LoomDeck::SetIconSize(LoomDeck::IconSize::Small);
  else
    return;
  // The scene's own copy, drawn at the size just set; it goes with the scene. The desktop has no
  // service to open, and a badge that takes no clicks only looks like a button there.
  if (!Application::isMobilePlatform()) return;
  if (const Template* tpl = Resources::Load(kTemplate)) Resources::Instantiate(tpl);
}

}  // namespace frostwake
