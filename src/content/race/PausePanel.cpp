#include "content/race/PausePanel.h"

#include <string_view>

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GamePause.h"

namespace frostwake {
using namespace fw;

namespace {

// Over the HUD (10) and its tutorial panels, under the service's advert.
constexpr int kSortingOrder = 40;
constexpr Vector2 kButtonSize{400, ui::kMinTarget};
constexpr float kButtonStep = 92.0f;

void BuildPausePanel(GameObject& root) {
  GameObject* safe = ui::AddCanvas(root, kSortingOrder);
  // The whole screen dims and takes every pointer, so nothing under the panel can be pressed.
  GameObject* canvas = safe->parent();
  GameObject* shade = GameObject::Create("Shade", canvas);
  shade->AddComponent<RectTransform>()->Stretch();
  shade->AddComponent<Image>()->color = {0.0f, 0.02f, 0.06f, 0.7f};
  shade->transform().SetSiblingIndex(0);

  GameObject* panel = GameObject::Create("PausePanel", safe);
  ui::AddRect(*panel, {0.5f, 0.5f}, {520, 540});
  // Opaque: the tutorial panel under it must not show through.
  panel->AddComponent<Image>()->color = {ui::kPanelColor.r, ui::kPanelColor.g, ui::kPanelColor.b, 1.0f};
  ui::AddPanelFrame(*panel);
  ui::AddText(*panel, "Title", {0.5f, 1.0f}, {480, 70}, {0, -28}, 52, true, TextAnchor::kUpperCenter, "Paused");
  ui::AddText(*panel, "Hint", {0.5f, 1.0f}, {480, 40}, {0, -96}, 26, false, TextAnchor::kUpperCenter,
              GamePause::kPauseHint)
      ->color = ui::kSubtleTextColor;
  struct Entry {
    const char* name;
    const char* label;
    Color color;
  };
  const Entry entries[] = {{"ResumeButton", "Resume", ui::kActionColor},
                           {"RestartButton", "Restart", ui::kChoiceColor},
                           {"HubButton", "Hub", ui::kChoiceColor},
                           {"QuitButton", "Quit", ui::kQuietColor}};
  float y = 84.0f;
  for (const Entry& e : entries) {
    GameObject* button = ui::AddButton(*panel, e.name, {0.5f, 0.5f}, kButtonSize, {0, y}, e.color, e.label);
    // Return on the panel resumes, as Escape does.
    if (e.name == std::string_view("ResumeButton")) ui::SetMainButton(*button, 10);
    y -= kButtonStep;
  }
}

}  // namespace

void RegisterPausePanelTemplate() { Resources::AddTemplate(GamePause::kPanelTemplate, BuildPausePanel); }

}  // namespace frostwake
