#include "content/services/ServicePanels.h"

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LeaderboardPanel.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckIcon.h"
#include "game/services/ServiceToast.h"

namespace frostwake {
using namespace fw;

namespace {

// Over the menus, under the service's advert.
constexpr int kBoardSortingOrder = 900;
// Under the board and the advert.
constexpr int kIconSortingOrder = 800;
// The service's own colour, not the game's.
constexpr Color kServiceColor{0.55f, 0.20f, 0.75f, 0.9f};
// Over everything: a toast may come while the advert is up.
constexpr int kToastSortingOrder = 1100;

void BuildLeaderboardPanel(GameObject& root) {
  root.AddComponent<LeaderboardPanel>();
  GameObject* safe = ui::AddCanvas(root, kBoardSortingOrder);
  GameObject* canvas = safe->parent();
  // Dims the screen behind and takes its pointers, so only the board answers.
  GameObject* shade = GameObject::Create("Shade", canvas);
  shade->AddComponent<RectTransform>()->Stretch();
  shade->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  shade->transform().SetSiblingIndex(0);

  GameObject* board = GameObject::Create("Board", safe);
  ui::AddRect(*board, {0.5f, 0.5f}, {980, 620});
  board->AddComponent<Image>()->color = ui::kBackdropColor;
  ui::AddPanelFrame(*board);
  ui::AddText(*board, "Title", {0.5f, 1.0f}, {800, 80}, {0, -20}, 56, true, TextAnchor::kUpperCenter, "Best Seasons")
      ->wrap = false;
  ui::AddText(*board, "Rows", {0.5f, 1.0f}, {860, 360}, {0, -110}, 28, false, TextAnchor::kUpperLeft);
  Text* current =
      ui::AddText(*board, "Current", {0.5f, 0.0f}, {860, 44}, {0, 130}, 26, false, TextAnchor::kMiddleCenter);
  current->color = ui::kSubtleTextColor;
  current->wrap = false;
  ui::SetMainButton(
      *ui::AddButton(*board, "CloseButton", {0.5f, 0.0f}, {260, ui::kMinTarget}, {0, 30}, ui::kActionColor, "Close"),
      90);
}

void BuildToast(GameObject& root) {
  root.AddComponent<ServiceToast>();
  GameObject* safe = ui::AddCanvas(root, kToastSortingOrder);
  GameObject* toast = GameObject::Create("Toast", safe);
  // A strip along the top edge, above every screen's title and the leaderboards' first entries, and
  // narrow enough to leave the service's badge in the corner alone.
  ui::AddRect(*toast, {0.5f, 1.0f}, {1000, 40}, {0, -4});
  Image* back = toast->AddComponent<Image>();
  back->color = ui::kPanelColor;
  // A note, not a control: clicks go through to the screen.
  back->raycastTarget = false;
  Text* text = ui::AddText(*toast, "Text", {0.5f, 0.5f}, {980, 40}, {0, 0}, 26, true, TextAnchor::kMiddleCenter);
  text->color = ui::kHighlightColor;
  text->raycastTarget = false;
  text->wrap = false;
}

// The game service's badge in the top right corner, at the size the service was last given.
void BuildServiceIcon(GameObject& root) {
  GameObject* safe = ui::AddCanvas(root, kIconSortingOrder);
  const bool large = LoomDeck::iconSize() == LoomDeck::IconSize::Large;
  const float size = large ? LoomDeckIcon::kLargePixels : LoomDeckIcon::kSmallPixels;
  GameObject* icon = GameObject::Create("Icon", safe);
  ui::AddRect(*icon, {1.0f, 1.0f}, {size, size}, {-16, -16});
  Image* back = icon->AddComponent<Image>();
  back->color = kServiceColor;
  back->raycastTarget = false;
  Text* text = ui::AddText(*icon, "Text", {0.5f, 0.5f}, {size, size}, {0, 0}, large ? 44 : 26, true,
                           TextAnchor::kMiddleCenter, "LD");
  text->wrap = false;
}

}  // namespace

void RegisterServicePanelTemplates() {
  Resources::AddTemplate(LoomDeckIcon::kTemplate, BuildServiceIcon);
  Resources::AddTemplate(LeaderboardPanel::kTemplate, BuildLeaderboardPanel);
  Resources::AddTemplate(ServiceToast::kTemplate, BuildToast);
}

}  // namespace frostwake
