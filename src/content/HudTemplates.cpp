#include "content/HudTemplates.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/VoButtonEvents.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerHudInput.h"
#include "game/player/PlayerHudLaps.h"
#include "game/player/PlayerHudMessages.h"
#include "game/player/PlayerHudPlace.h"
#include "game/player/PlayerHudTutorial.h"

namespace frostwake {
using namespace fw;

namespace {

constexpr Color kPanelColor{0.04f, 0.09f, 0.18f, 0.88f};
constexpr Color kChoiceColor{0.15f, 0.52f, 0.86f, 1.0f};
constexpr Color kCloseColor{0.96f, 0.55f, 0.12f, 1.0f};
constexpr Color kCounterColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMessageColor{1.0f, 0.93f, 0.35f, 1.0f};

RectTransform* AddRect(GameObject& g, Vector2 anchor, Vector2 size, Vector2 position = {0, 0}) {
  RectTransform* rt = g.AddComponent<RectTransform>();
  rt->Place(anchor, size, position);
  return rt;
}

Text* AddText(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, int fontSize,
              bool bold, TextAnchor alignment, const std::string& text = {}) {
  GameObject* g = GameObject::Create(name, &parent);
  AddRect(*g, anchor, size, position);
  Text* t = g->AddComponent<Text>();
  t->fontSize = fontSize;
  t->bold = bold;
  t->alignment = alignment;
  t->text = text;
  return t;
}

// A counter or message over the race: bold, with a shadow so it reads on ice, water and sky.
Text* AddHudText(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, int fontSize,
                 TextAnchor alignment, Color color) {
  Text* t = AddText(parent, name, anchor, size, position, fontSize, true, alignment);
  t->color = color;
  t->shadow = true;
  t->shadowOffset = {3, -3};
  t->shadowColor = {0, 0, 0, 0.75f};
  t->wrap = false;
  return t;
}

GameObject* AddButton(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, Color color,
                      const char* label) {
  GameObject* g = GameObject::Create(name, &parent);
  AddRect(*g, anchor, size, position);
  g->AddComponent<Image>()->color = color;
  g->AddComponent<Button>();
  g->AddComponent<VoButtonEvents>();
  GameObject* l = GameObject::Create("Text", g);
  l->AddComponent<RectTransform>()->Stretch();
  Text* t = l->AddComponent<Text>();
  t->text = label;
  t->fontSize = 34;
  t->bold = true;
  t->alignment = TextAnchor::kMiddleCenter;
  return g;
}

GameObject* AddPanel(GameObject& parent, const char* name, const char* title, const char* body) {
  GameObject* panel = GameObject::Create(name, &parent);
  AddRect(*panel, {0.5f, 0.5f}, {860, 420});
  panel->AddComponent<Image>()->color = kPanelColor;
  AddText(*panel, "Title", {0.5f, 1.0f}, {780, 70}, {0, -26}, 50, true, TextAnchor::kUpperCenter, title);
  AddText(*panel, "Body", {0.5f, 1.0f}, {760, 200}, {0, -104}, 29, false, TextAnchor::kUpperCenter, body)->lineSpacing =
      1.1f;
  AddButton(*panel, "CloseButton", {0.5f, 0.0f}, {220, 76}, {0, 34}, kCloseColor, "OK");
  return panel;
}

void BuildHud(GameObject& root) {
  root.AddComponent<PlayerHud>();
  root.AddComponent<PlayerHudInput>();
  root.AddComponent<PlayerHudLaps>();
  root.AddComponent<PlayerHudMessages>();
  root.AddComponent<PlayerHudPlace>();
  // Last: with no panel due it starts the race at creation, when the others already listen.
  root.AddComponent<PlayerHudTutorial>();

  // Maps touches into the HUD's plane; the canvas itself is drawn as the screen's overlay, so this
  // camera draws nothing.
  GameObject* cam = GameObject::Create("Camera", &root);
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  camera->cullingMask = 0;
  camera->clearFlags = CameraClearFlags::kNothing;
  camera->SetEnabled(false);

  GameObject* canvasObject = GameObject::Create("Canvas", &root);
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->sortingOrder = 10;
  canvas->worldCamera = camera;
  canvasObject->AddComponent<RectTransform>()->Stretch();

  GameObject* safe = GameObject::Create("Safe area", canvasObject);
  RectTransform* safeRect = safe->AddComponent<RectTransform>();
  safeRect->Stretch();
  fw::Rect screen = Canvas::ScreenRect(), area = SafeArea::rect();
  if (screen.width > 0 && screen.height > 0) {
    safeRect->anchorMin = {(area.x - screen.x) / screen.width, (area.y - screen.y) / screen.height};
    safeRect->anchorMax = {(area.xMax() - screen.x) / screen.width, (area.yMax() - screen.y) / screen.height};
  }

  // The slider sits under everything else, along the bottom of the screen.
  GameObject* input = GameObject::Create("Input", safe);
  RectTransform* inputRect = input->AddComponent<RectTransform>();
  inputRect->anchorMin = {0, 0};
  inputRect->anchorMax = {1, 0};
  inputRect->pivot = {0.5f, 0};
  inputRect->sizeDelta = {0, 300};
  inputRect->anchoredPosition = {0, 0};
  GameObject* area0 = GameObject::Create("Button", input);
  area0->AddComponent<RectTransform>()->Stretch();
  area0->AddComponent<Image>()->color = {1, 1, 1, 0};  // invisible, still takes touches
  area0->AddComponent<VoButtonEvents>();
  GameObject* knob = GameObject::Create("Target", input);
  AddRect(*knob, {0.5f, 0.5f}, {96, 96});
  Image* knobImage = knob->AddComponent<Image>();
  knobImage->color = {1, 1, 1, 0.55f};
  knobImage->raycastTarget = false;
  knob->SetActive(false);

  AddHudText(*safe, "Laps", {0, 1}, {560, 76}, {36, -24}, 52, TextAnchor::kUpperLeft, kCounterColor)
      ->gameObject()
      ->GetComponent<RectTransform>()
      ->pivot = {0, 1};
  AddHudText(*safe, "Place", {1, 1}, {360, 110}, {-36, -14}, 80, TextAnchor::kUpperRight, kCounterColor)
      ->gameObject()
      ->GetComponent<RectTransform>()
      ->pivot = {1, 1};
  AddHudText(*safe, "Messages", {0.5f, 0.64f}, {1200, 170}, {0, 0}, 112, TextAnchor::kMiddleCenter, kMessageColor);

  GameObject* controls =
      AddPanel(*safe, "TutorialControls", "Controls",
               "Steer with the slider: put a finger near the bottom of the screen and slide it left or right. "
               "Or tilt your device. Choose one; you can change it in the options.\n"
               "On a keyboard, the arrow keys steer.");
  AddButton(*controls, "TouchButton", {0.5f, 0.0f}, {230, 76}, {-250, 34}, kChoiceColor, "Touch");
  AddButton(*controls, "TiltButton", {0.5f, 0.0f}, {230, 76}, {250, 34}, kChoiceColor, "Tilt");
  AddPanel(*safe, "TutorialGate", "Gate Chase",
           "Carriers race ahead of you with a gate each. Ride through every gate, one after another: "
           "miss one and the chase is over. Ten gates win it.\n"
           "Your rocket fires harder each time you cross the line.");
  AddPanel(*safe, "TutorialRace", "Race",
           "Ten racers, a few laps. Stay on the ice and out of the water, keep clear of the others, and be "
           "first over the line after the last lap.\n"
           "Your rocket fires harder each time you cross the line.");
}

}  // namespace

void RegisterHudTemplates() { Resources::AddTemplate("Player/Hud", BuildHud); }

}  // namespace frostwake
