/*
 * Builds the whole results scene at once: the race's outcome, the season standings and the
 * season's end are three panels under one canvas, beside a burst that is a scene root of its own.
 * Nothing here picks which panel shows or fills in a result; that is left to the six components
 * put on the root after the tree is complete. The order of building counts, since later siblings
 * lie over earlier ones.
 */
#include "content/screens/ResultsScreen.h"

#include "content/screens/ResultsExplosion.h"
#include "content/screens/ScreenKit.h"
#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/VoButtonEvents.h"
#include "game/race/Results.h"
#include "game/race/ResultsButtons.h"
#include "game/race/ResultsInteraction.h"
#include "game/race/ResultsLeaderboard.h"
#include "game/race/ResultsRace.h"
#include "game/race/ResultsSeason.h"

namespace frostwake::screens {
using namespace fw;

namespace {

constexpr Vector2 kCardSize{720, 50};
constexpr Vector2 kCardListMiddle{-110, -22};  // the standings' cards are laid out one height apart around it
constexpr Vector2 kNextSize{300, 96};
constexpr Vector2 kNextPosition{-40, 36};

// A plain tinted rectangle for show only: it never takes a pointer from what lies beneath.
Image* AddImage(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition,
                Color inColor) {
  GameObject* g = GameObject::Create(inName, &inParent);
  ui::AddRect(*g, inAnchor, inSize, inPosition);
  Image* image = g->AddComponent<Image>();
  image->color = inColor;
  image->raycastTarget = false;
  return image;
}

// Fills its parent, so corner buttons in a panel sit at the screen's safe corners, and the one
// object can switch its whole panel on or off.
GameObject* AddPanelRoot(GameObject& inParent, const char* inName) {
  GameObject* panel = GameObject::Create(inName, &inParent);
  panel->AddComponent<RectTransform>()->Stretch();
  return panel;
}

// One racer's card: tinted in the racer's paint, the texts on a darker band so they read on every paint.
void BuildPlaceCard(GameObject& inCard) {
  // Only the size is set; whoever instantiates the card gives it its position.
  ui::AddRect(inCard, {0.5f, 0.5f}, kCardSize);
  inCard.AddComponent<Image>()->raycastTarget = false;
  GameObject* band = GameObject::Create("Band", &inCard);
  RectTransform* bandRect = band->AddComponent<RectTransform>();
  bandRect->anchorMin = {0, 0};
  bandRect->anchorMax = {1, 1};
  // With the anchors at opposite corners the size is relative to the card. On 720 by 50 the band
  // becomes 708 by 40, leaving 6 of the paint at the sides and 5 above and below.
  bandRect->sizeDelta = {-12, -10};
  Image* bandImage = band->AddComponent<Image>();
  bandImage->color = {0.02f, 0.05f, 0.12f, 0.45f};
  bandImage->raycastTarget = false;
  // The texts are created after the band, so they draw over it. Measured from the card's left
  // edge, the place covers 22 to 132, the name 140 to 540 and the points 546 to 696, so no two
  // boxes overlap.
  AddHeadline(inCard, "Place", {0, 0.5f}, {110, 46}, {22, 0}, 32, ui::kHighlightColor, TextAnchor::kMiddleLeft);
  AddHeadline(inCard, "Id", {0, 0.5f}, {400, 46}, {140, 0}, 30, ui::kTextColor, TextAnchor::kMiddleLeft);
  AddHeadline(inCard, "Points", {1, 0.5f}, {150, 46}, {-24, 0}, 32, ui::kTextColor, TextAnchor::kMiddleRight);
}

void BuildRacePanel(GameObject& inSafe) {
  GameObject* race = AddPanelRoot(inSafe, "Race");
  AddHeadline(*race, "Title", {0.5f, 1.0f}, {900, 70}, {0, -40}, 46, ui::kSubtleTextColor, TextAnchor::kMiddleCenter,
              "Race over");
  GameObject* results = GameObject::Create("Results", race);
  // The place hangs from the top of this box and the points stand on its bottom. They take 200 and
  // 110 of its 320, which leaves 10 between them.
  ui::AddRect(*results, {0.5f, 0.5f}, {760, 320}, {0, 50});
  AddHeadline(*results, "PlaceText", {0.5f, 1.0f}, {760, 190}, {0, -10}, 150, ui::kHighlightColor,
              TextAnchor::kMiddleCenter);
  AddHeadline(*results, "PointText", {0.5f, 0.0f}, {760, 90}, {0, 20}, 60, ui::kTextColor, TextAnchor::kMiddleCenter);

  // Size and position are shared with the standings' Next button, so the button stays put when one
  // panel follows the other.
  GameObject* next = ui::AddButton(*race, "NextButton", {1, 0}, kNextSize, kNextPosition, ui::kActionColor, "Next", 42);
  ui::SetMainButton(*next, 10);
  // A mark the Next button can carry; the results panel keeps it hidden.
  AddImage(*next, "SpriteReRace", {1, 1}, {28, 28}, {-8, -8}, ui::kHighlightColor)->gameObject()->SetActive(false);

  ui::AddButton(*race, "ReRaceButton", {0, 0}, {300, 96}, {40, 36}, ui::kChoiceColor, "Re-race", 40);
  GameObject* bar = GameObject::Create("ReRaceBar", race);
  // The button under it ends at 36 + 96 = 132, so the note starts 10 above it.
  ui::AddRect(*bar, {0, 0}, {300, 44}, {40, 142});
  ui::AddText(*bar, "Text", {0.5f, 0.5f}, {300, 44}, {0, 0}, 24, false, TextAnchor::kMiddleCenter,
              "Once per race, no points")
      ->color = ui::kSubtleTextColor;
}

void BuildLeaderboardPanel(GameObject& inSafe) {
  GameObject* board = AddPanelRoot(inSafe, "Leaderboard");
  AddHeadline(*board, "Title", {0.5f, 0.5f}, {720, 64}, {kCardListMiddle.x, 282}, 50, ui::kTextColor,
              TextAnchor::kMiddleLeft, "Season standings");
  // Templates outlive the scene, so a second build finds this one registered and leaves it alone.
  if (!Resources::Has(ResultsLeaderboard::kPlaceCardTemplate))
    Resources::AddTemplate(ResultsLeaderboard::kPlaceCardTemplate, [](GameObject& card) { BuildPlaceCard(card); });
  // One card is placed in the scene itself, from the same template the standings use, and given a
  // fixed name to be found by.
  GameObject* card = Resources::Instantiate(Resources::Load(ResultsLeaderboard::kPlaceCardTemplate), board);
  card->SetName("PlaceCard");
  card->GetComponent<RectTransform>()->anchoredPosition = kCardListMiddle;
  GameObject* next =
      ui::AddButton(*board, "NextButton", {1, 0}, kNextSize, kNextPosition, ui::kActionColor, "Next", 42);
  ui::SetMainButton(*next, 20);
}

void BuildSeasonPanel(GameObject& inSafe) {
  GameObject* season = GameObject::Create("Season", &inSafe);
  // Small enough for the burst behind it to fly out past its edges.
  ui::AddRect(*season, {0.5f, 0.5f}, {720, 500}, {0, 0});
  Image* back = season->AddComponent<Image>();
  back->color = ui::kPanelColor;
  ui::AddPanelFrame(*season);
  back->raycastTarget = false;
  AddHeadline(*season, "Title", {0.5f, 1}, {700, 70}, {0, -40}, 52, ui::kTextColor, TextAnchor::kMiddleCenter,
              "Season over!");
  GameObject* info = GameObject::Create("Info", season);
  // Centred on the panel, so the heights of the texts in it read as distances from the panel's own
  // middle.
  ui::AddRect(*info, {0.5f, 0.5f}, {700, 300}, {0, 0});
  AddHeadline(*info, "Place", {0.5f, 0.5f}, {700, 90}, {0, 92}, 72, ui::kHighlightColor, TextAnchor::kMiddleCenter);
  AddHeadline(*info, "Points", {0.5f, 0.5f}, {700, 60}, {0, 30}, 44, ui::kTextColor, TextAnchor::kMiddleCenter);
  AddHeadline(*info, "BestLabel", {0.5f, 0.5f}, {700, 40}, {0, -25}, 28, ui::kSubtleTextColor,
              TextAnchor::kMiddleCenter, "Best season");
  AddHeadline(*info, "Best", {0.5f, 0.5f}, {700, 50}, {0, -65}, 36, ui::kTextColor, TextAnchor::kMiddleCenter);
  // Both buttons hang on the panel's bottom edge, not the screen's. Hub covers -290 to -70 and the
  // other -10 to 310, inside the panel's half width of 360.
  ui::AddButton(*season, "HubButton", {0.5f, 0}, {220, 88}, {-180, 34}, ui::kQuietColor, "Hub", 36);
  GameObject* next =
      ui::AddButton(*season, "NextButton", {0.5f, 0}, {320, 96}, {150, 30}, ui::kActionColor, "New season", 38);
  // The scene holds three main buttons, one a panel, numbered 10, 20 and 30 in the order the
  // panels are built.
  ui::SetMainButton(*next, 30);
}

}  // namespace

GameObject* BuildResultsScene() {
  GameObject* root = GameObject::Create("Results");
  AddBackdropCamera(*root);
  GameObject* safe = ui::AddCanvas(*root, 0);
  BuildRacePanel(*safe);
  BuildLeaderboardPanel(*safe);
  BuildSeasonPanel(*safe);
  // The store's list of the publisher's games exists only on the phones' stores.
  ui::AddButton(*safe, "MoreGamesButton", {0, 1}, {260, 76}, {40, -36}, ui::kQuietColor, "More games", 30)
      ->SetActive(false);
  // Last, so it is on top: it takes a touch held over from the race.
  GameObject* catcher = GameObject::Create("InteractionButton", safe);
  catcher->AddComponent<RectTransform>()->Stretch();
  // Fully clear, so it can't be seen, yet unlike the other images here it keeps its raycastTarget,
  // which is what lets it take pointers. Anything added to the canvas after it would lie above it
  // and escape it.
  catcher->AddComponent<Image>()->color = {0, 0, 0, 0};
  catcher->AddComponent<VoButtonEvents>();

  // Takes no parent, so it is not part of the tree under the returned root.
  AddResultsExplosion();

  // The components go on last, when the panels, the catcher and the burst all exist.
  root->AddComponent<Results>();
  root->AddComponent<ResultsRace>();
  root->AddComponent<ResultsInteraction>();
  root->AddComponent<ResultsButtons>();
  root->AddComponent<ResultsLeaderboard>();
  root->AddComponent<ResultsSeason>();
  return root;
}

}  // namespace frostwake::screens
