/*
 * Lays out the controls page as a hidden child of the "Options" panel, with rows for the keys, the
 * text size buttons, two text lines and a Back button. It only creates widgets and attaches no
 * click handling. The hub's components find widgets by path, so the object names and nesting
 * matter to them.
 */
#include "content/hub/HubControlsLayout.h"

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace frostwake {
using namespace fw;

namespace {

// Must stay under the 95 units between key rows (150, 55, -40); 80 leaves a gap of 15.
constexpr float kRowHeight = 80.0f;

// Positions count from the parent's centre. With wrapping off, text breaks only at its own
// newlines, as in the hint.
Text* AddLine(GameObject& inParent, const char* inName, Vector2 inPosition, Vector2 inSize, int inFontSize,
              TextAnchor inAlignment, const std::string& inText, Color inColor) {
  Text* t = ui::AddText(inParent, inName, {0.5f, 0.5f}, inSize, inPosition, inFontSize, false, inAlignment, inText);
  t->color = inColor;
  t->wrap = false;
  return t;
}

}  // namespace

void BuildHubControls(GameObject& inSafe) {
  GameObject* options = inSafe.FindChild("Options");
  if (!options) return;
  // Placed on the panel rather than the page, so it stays active while the page is hidden.
  ui::AddButton(*options, "ControlsButton", {0.0f, 1.0f}, {220, ui::kMinTarget}, {24, -12}, ui::kQuietColor, "Controls",
                28);

  GameObject* page = GameObject::Create("Controls", options);
  page->AddComponent<RectTransform>()->Stretch();
  Text* title =
      ui::AddText(*page, "Title", {0.5f, 1.0f}, {600, 70}, {0, -18}, 50, true, TextAnchor::kUpperCenter, "Controls");
  title->wrap = false;

  const struct {
    const char* name;
    const char* label;
    float y;
  } keys[] = {{"SteerLeft", "Steer left", 150}, {"SteerRight", "Steer right", 55}, {"Pause", "Pause", -40}};
  for (const auto& k : keys) {
    GameObject* row = GameObject::Create(k.name, page);
    row->AddComponent<RectTransform>()->Stretch();
    AddLine(*row, "Label", {-400, k.y}, {240, kRowHeight}, 30, TextAnchor::kMiddleLeft, k.label, ui::kTextColor);
    // The caption starts empty; no key name is set here.
    ui::AddButton(*row, "KeyButton", {0.5f, 0.5f}, {260, kRowHeight}, {-110, k.y}, ui::kChoiceColor, "", 30);
  }

  GameObject* size = GameObject::Create("TextSize", page);
  size->AddComponent<RectTransform>()->Stretch();
  AddLine(*size, "Label", {300, 202}, {480, 36}, 26, TextAnchor::kMiddleCenter, "Text size", ui::kSubtleTextColor);
  const struct {
    const char* name;
    const char* text;
    float x;
  } sizes[] = {{"SmallButton", "Small", 140}, {"NormalButton", "Normal", 300}, {"LargeButton", "Large", 460}};
  // Buttons 150 wide at steps of 160 leave gaps of 10, centred under the heading at x = 300.
  for (const auto& s : sizes)
    ui::AddButton(*size, s.name, {0.5f, 0.5f}, {150, kRowHeight}, {s.x, 146}, ui::kChoiceColor, s.text, 28);

  AddLine(*page, "Hint", {300, 40}, {480, 80}, 24, TextAnchor::kMiddleCenter,
          "The arrows always steer,\nEscape always pauses.", ui::kSubtleTextColor);
  AddLine(*page, "Message", {0, -140}, {1000, 50}, 30, TextAnchor::kMiddleCenter, "", ui::kHighlightColor);
  // Same size, position and rank (20) as the panel's own Close button, and ranked above the hub's
  // Next (10).
  ui::SetMainButton(*ui::AddButton(*page, "BackButton", {0.5f, 0.0f}, {260, 84}, {0, 26}, ui::kActionColor, "Back"),
                    20);
  page->SetActive(false);
}

}  // namespace frostwake
