#include "game/services/LoomDeckAdPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

void LoomDeckAdPanel::Start() {
  if (GameObject* g = gameObject()->FindChild(kTextPath))
    if (Text* text = g->GetComponent<Text>()) text->text = LoomDeck::adTitle();
  WireScreenButton(*this, "LoomDeckAdPanel", kCloseButtonPath, [] { LoomDeck::DismissAd(); });
}

}  // namespace frostwake
