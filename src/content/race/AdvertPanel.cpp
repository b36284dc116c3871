#include "content/race/AdvertPanel.h"

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/LoomDeckAdPanel.h"

namespace frostwake {
using namespace fw;

namespace {

// Over everything the game draws, pause panel included.
constexpr int kSortingOrder = 1000;
// The service's advert fills the screen but for a thin frame.
constexpr float kInset = 10.0f;

void BuildAdvertPanel(GameObject& root) {
  root.AddComponent<LoomDeckAdPanel>();
  GameObject* safe = ui::AddCanvas(root, kSortingOrder);
  GameObject* canvas = safe->parent();
  // The frame around the advert dims what lies behind, and takes its pointers too.
  GameObject* shade = GameObject::Create("Shade", canvas);
  shade->AddComponent<RectTransform>()->Stretch();
  shade->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  shade->transform().SetSiblingIndex(0);

  GameObject* advert = GameObject::Create("Advert", safe);
  RectTransform* rect = advert->AddComponent<RectTransform>();
  rect->Stretch();
  rect->sizeDelta = {-2.0f * kInset, -2.0f * kInset};
  advert->AddComponent<Image>()->color = ui::kBackdropColor;
  ui::AddText(*advert, "Caption", {0.5f, 0.5f}, {1000, 40}, {0, 150}, 26, false, TextAnchor::kMiddleCenter, "Advert")
      ->color = ui::kSubtleTextColor;
  // The advert's line, set by the panel when it opens.
  ui::AddText(*advert, "Text", {0.5f, 0.5f}, {1100, 90}, {0, 70}, 46, true, TextAnchor::kMiddleCenter);
  ui::AddText(*advert, "Note", {0.5f, 0.5f}, {1000, 40}, {0, -4}, 26, false, TextAnchor::kMiddleCenter,
              "The race loads when the advert is closed.")
      ->color = ui::kSubtleTextColor;
  ui::SetMainButton(
      *ui::AddButton(*advert, "CloseButton", {0.5f, 0.5f}, {260, ui::kMinTarget}, {0, -110}, ui::kActionColor, "Close"),
      100);
}

}  // namespace

void RegisterAdvertPanelTemplate() { Resources::AddTemplate(LoomDeckAdPanel::kTemplate, BuildAdvertPanel); }

}  // namespace frostwake
