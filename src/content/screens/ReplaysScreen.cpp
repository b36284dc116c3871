/*
 * Builds the list of kept races as a table of buttons, then hands the entries and the play
 * callback to the ReplayList component. One table of columns places both the headings and the
 * cells of the rows, so they cannot drift apart. The number of rows is fixed by ReplayList::kRows,
 * not by how many entries come in, and the cells start without text.
 */
#include "content/screens/ReplaysScreen.h"

#include <string>

#include "content/screens/ScreenKit.h"
#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace frostwake::screens {
using namespace fw;

namespace {

constexpr float kRowWidth = 1100.0f;
constexpr float kRowHeight = ui::kMinTarget;
constexpr float kRowStep = 80.0f;
// Middle of row 0, from which the headings, the frame and the other rows are measured: row 2 is
// centred at 190 - 160 = 30.
constexpr float kTopRow = 190.0f;

// Where each column's text sits in a row, from the row's middle, and how it lines up.
struct Column {
  // Names the cell inside a row and, with "Heading" added, the heading above it.
  const char* name;
  const char* heading;
  // For a left-aligned column x is the left edge, otherwise the middle. "Race" at -520 with width
  // 430 covers -520 to -90; "Date" at 10 with width 250 covers -115 to 135.
  float x, width;
  TextAnchor alignment;
};
constexpr Column kColumns[] = {{"Race", "Race", -520, 430, TextAnchor::kMiddleLeft},
                               {"Date", "Date (UTC)", 10, 250, TextAnchor::kMiddleCenter},
                               {"Place", "Place", 190, 110, TextAnchor::kMiddleCenter},
                               {"Time", "Time", 330, 150, TextAnchor::kMiddleCenter},
                               {"Best", "", 470, 120, TextAnchor::kMiddleCenter}};

Text* AddLine(GameObject& inParent, const char* inName, Vector2 inPosition, Vector2 inSize, int inFontSize,
              TextAnchor inAlignment, Color inColor) {
  Text* t = ui::AddText(inParent, inName, {0.5f, 0.5f}, inSize, inPosition, inFontSize, false, inAlignment);
  t->color = inColor;
  t->wrap = false;
  return t;
}

}  // namespace

GameObject* BuildReplaysScene(std::vector<ReplayList::Entry> inEntries,
                              std::function<void(const std::string&)> inPlay) {
  GameObject* root = GameObject::Create(ReplayList::kScene);
  AddBackdropCamera(*root);
  GameObject* safe = ui::AddCanvas(*root, 0);
  AddHeadline(*safe, "Title", {0.5f, 0.5f}, {560, 80}, {-330, 312}, 60, ui::kHighlightColor, TextAnchor::kMiddleLeft,
              "Replays");

  GameObject* list = GameObject::Create("List", safe);
  list->AddComponent<RectTransform>()->Stretch();
  // The rows sit on a panel of their own, as the free race's track map does.
  GameObject* frame = GameObject::Create("Frame", list);
  // The headings' upper edge is 67 above the top row's middle (52 plus half of 30), so 75 leaves 8
  // over them. The bottom follows the last row, half a row and 12 more down, so the frame grows
  // with kRows.
  const float top = kTopRow + 75, bottom = kTopRow - kRowStep * (ReplayList::kRows - 1) - kRowHeight / 2 - 12;
  ui::AddRect(*frame, {0.5f, 0.5f}, {kRowWidth + 40, top - bottom}, {0, (top + bottom) / 2});
  Image* frameImage = frame->AddComponent<Image>();
  frameImage->color = ui::kPanelColor;
  frameImage->raycastTarget = false;
  ui::AddPanelFrame(*frame);
  // Text boxes are placed by their middle, so a left-aligned column is moved right by half its
  // width: "Race" gets -520 + 215 = -305.
  for (const Column& c : kColumns)
    AddLine(*list, (std::string(c.name) + "Heading").c_str(),
            {c.x + (c.alignment == TextAnchor::kMiddleLeft ? c.width / 2 : 0), kTopRow + 52}, {c.width, 30}, 22,
            c.alignment, ui::kSubtleTextColor)
        ->text = c.heading;
  for (int row = 0; row < ReplayList::kRows; ++row) {
    const std::string name = "Row" + std::to_string(row);
    GameObject* button = ui::AddButton(*list, name.c_str(), {0.5f, 0.5f}, {kRowWidth, kRowHeight},
                                       {0, kTopRow - kRowStep * row}, ui::kChoiceColor, "", 28);
    for (const Column& c : kColumns) {
      // The row's button is centred at x 0, so the same sum as for the headings puts each cell
      // right under its own.
      const float x = c.x + (c.alignment == TextAnchor::kMiddleLeft ? c.width / 2 : 0);
      // The name is made a std::string because == on two char pointers would compare addresses,
      // not letters.
      AddLine(*button, c.name, {x, 0}, {c.width, kRowHeight}, 28, c.alignment,
              std::string(c.name) == "Best" ? ui::kHighlightColor : ui::kTextColor);
    }
  }
  // Lies across the rows' area and is created after them, so it draws on top.
  AddLine(*list, "Message", {0, 40}, {1000, 60}, 32, TextAnchor::kMiddleCenter, ui::kSubtleTextColor);
  ui::AddButton(*list, "UpButton", {0.5f, 0.5f}, {100, kRowHeight}, {-60, -212}, ui::kQuietColor, "^", 40);
  ui::AddButton(*list, "DownButton", {0.5f, 0.5f}, {100, kRowHeight}, {60, -212}, ui::kQuietColor, "v", 40);
  AddLine(*list, "Count", {-230, -212}, {240, 40}, 24, TextAnchor::kMiddleCenter, ui::kSubtleTextColor);

  ui::AddButton(*safe, "HubButton", {0.0f, 0.0f}, {220, 88}, {40, 36}, ui::kQuietColor, "Hub", 36);
  GameObject* watch =
      ui::AddButton(*safe, "WatchButton", {1.0f, 0.0f}, {300, 96}, {-40, 36}, ui::kActionColor, "Watch", 42);
  ui::SetMainButton(*watch, 10);

  ReplayList* replays = root->AddComponent<ReplayList>();
  // Both arguments came by value and are moved on here, so neither may be read after these two
  // calls.
  replays->SetPlayer(std::move(inPlay));
  replays->SetEntries(std::move(inEntries));
  return root;
}

}  // namespace frostwake::screens
