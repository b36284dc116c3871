/*
 * Puts up the advert's panel and turns a press on its button into one closing call. Show creates
 * the panel and fills in its label and action, Start applies them and wires the button, and
 * LateUpdate keeps the button's margin.
 */
#include "game/services/LoomDeckAdPanel.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

GameObject* LoomDeckAdPanel::Show(const std::string& inLabel, std::function<void()> inOnClick) {
  const Template* tpl = Resources::Load(kTemplate);
  if (!tpl) {
    LogWarning(std::string("LoomDeck: no advert panel ") + kTemplate);
    return nullptr;
  }
  GameObject* panel = Resources::Instantiate(tpl);
  // Up until it is closed, whatever scene opens behind it.
  GameObject::DontDestroyOnLoad(panel);
  // Filled in before Start runs, which reads the label. A template without this component is still
  // shown and returned, but without them.
  if (auto* ad = panel->GetComponent<LoomDeckAdPanel>()) {
    ad->label = inLabel;
    ad->onClick = std::move(inOnClick);
  }
  return panel;
}

void LoomDeckAdPanel::Start() {
  if (GameObject* g = gameObject()->FindChild(kTextPath))
    if (Text* text = g->GetComponent<Text>()) text->text = label.empty() ? LoomDeck::adLabel() : label;
  // Called directly so that the button has its size from the start.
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
  // sizeDelta is in canvas units, so pixels are divided by the scale: at scale 2, 10 pixels are 5
  // units, and both sides together give -10.
  const float inset = scale > 0 ? kInset / scale : kInset;
  rect->sizeDelta = {-2.0f * inset, -2.0f * inset};
}

}  // namespace frostwake
