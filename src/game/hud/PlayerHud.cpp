/*
 * Finds HUD widgets and their texts by path for the other HUD components, logging a failed lookup
 * so that callers only have to test for null.
 */
#include "game/hud/PlayerHud.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/Text.h"

namespace frostwake {
using namespace fw;

GameObject* PlayerHud::FindWidget(const Component& inFrom, const char* inPath) {
  GameObject* g = inFrom.gameObject()->FindChild(inPath);
  if (!g) LogError("PlayerHud: " + std::string(inPath) + " not found");
  return g;
}

Text* PlayerHud::FindText(const Component& inFrom, const char* inPath) {
  GameObject* g = FindWidget(inFrom, inPath);
  Text* t = g ? g->GetComponent<Text>() : nullptr;
  // A missing object was already logged by FindWidget.
  if (g && !t) LogError("PlayerHud: " + std::string(inPath) + " has no text");
  return t;
}

}  // namespace frostwake
