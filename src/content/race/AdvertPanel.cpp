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

void BuildAdvertPanel(GameObject& root) {
  root.AddComponent<LoomDeckAdPanel>();
  GameObject* safe = ui::AddCanvas(root, kSortingOrder);
  GameObject* canvas = safe->parent();
  // The thin frame round the advert dims what lies behind, and takes its pointers too.
  GameObject* shade = GameObject::Create("Shade", canvas);
  shade->AddComponent<RectTransform>()->Stretch();
  shade->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  shade->transform().SetSiblingIndex(0);

  // The advert is one button over the whole screen, notch and all: the service draws it, not the game.
  // Its inset is kept in pixels by the panel; the label is the advert's line.
  GameObject* button = ui::AddButton(*canvas, "AdButton", {0.5f, 0.5f}, {0, 0}, {0, 0}, ui::kBackdropColor, "", 46);
  button->GetComponent<RectTransform>()->Stretch();
  ui::SetMainButton(*button, 100);
}

}  // namespace

void RegisterAdvertPanelTemplate() { Resources::AddTemplate(LoomDeckAdPanel::kTemplate, BuildAdvertPanel); }

}  // namespace frostwake
