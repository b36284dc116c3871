#include "game/services/LoomDeckAdPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

void LoomDeckAdPanel::Start() {
  if (GameObject* g = gameObject()->FindChild(kTextPath))
    if (Text* text = g->GetComponent<Text>()) text->text = label.empty() ? LoomDeck::adLabel() : label;
  LateUpdate();
  WireScreenButton(*this, "LoomDeckAdPanel", kButtonPath, [this] {
    // One press closes it: a second one queued behind the first finds it closed.
    if (mIsClosed) return;
    mIsClosed = true;
    if (onClick)
      onClick();
    else
      LoomDeck::DismissAd();
  });
}

void LoomDeckAdPanel::LateUpdate() {
  GameObject* button = gameObject()->FindChild(kButtonPath);
  RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  Canvas* canvas = button ? button->GetComponentInParent<Canvas>() : nullptr;
  if (!rect || !canvas) return;
  const float scale = canvas->scaleFactor();
  const float inset = scale > 0 ? kInset / scale : kInset;
  rect->sizeDelta = {-2.0f * inset, -2.0f * inset};
}

}  // namespace frostwake
