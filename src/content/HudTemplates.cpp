#include "content/HudTemplates.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VoButtonEvents.h"
#include "game/frontend/VoPlatformSetActive.h"
#include "game/hud/PlayerHud.h"
#include "game/hud/PlayerHudGateMarker.h"
#include "game/hud/PlayerHudInput.h"
#include "game/hud/PlayerHudLaps.h"
#include "game/hud/PlayerHudMessages.h"
#include "game/hud/PlayerHudPlace.h"
#include "game/hud/PlayerHudTutorial.h"

namespace frostwake {
using namespace fw;

namespace {

using ui::AddButton;
using ui::AddHudText;
using ui::AddPanel;
using ui::AddRect;
using ui::kChoiceColor;

constexpr Color kCounterColor = ui::kTextColor;
constexpr Color kMessageColor = ui::kHighlightColor;
constexpr Color kGateMarkerColor{1.0f, 0.55f, 0.15f, 1.0f};

void BuildHud(GameObject& root) {
  root.AddComponent<PlayerHud>();
  root.AddComponent<PlayerHudInput>();
  root.AddComponent<PlayerHudLaps>();
  root.AddComponent<PlayerHudMessages>();
  root.AddComponent<PlayerHudPlace>();
  root.AddComponent<PlayerHudGateMarker>();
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

  GameObject* safe = ui::AddCanvas(root, 10, camera);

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
  // Moved round the screen's edge by PlayerHudGateMarker; the gates' own orange, so it reads as one.
  AddHudText(*safe, "GateMarker", {0.5f, 0.5f}, {300, 70}, {0, 0}, 48, TextAnchor::kMiddleCenter, kGateMarkerColor);
  AddHudText(*safe, "Messages", {0.5f, 0.64f}, {1200, 170}, {0, 0}, 112, TextAnchor::kMiddleCenter, kMessageColor);

  // The controls as this platform has them: on a phone the slider or the tilt, chosen here and in the
  // hub's options; on the desktop the keys and a gamepad, with nothing to choose.
  const bool isPhone = Application::isMobilePlatform();
  GameObject* controls = AddPanel(
      *safe, "TutorialControls", "Controls",
      isPhone ? "Steer with the slider: put a finger near the bottom of the screen and slide it left or right. "
                "Or tilt your device. Choose one; you can change it in the options."
              : "Steer with the left and right arrow keys, or A and D, or a gamepad's left stick.\n"
                "Your rocket fires by itself. Escape pauses the race.");
  GameObject* touch = AddButton(*controls, "TouchButton", {0.5f, 0.0f}, {230, 76}, {-250, 34}, kChoiceColor, "Touch");
  GameObject* tilt = AddButton(*controls, "TiltButton", {0.5f, 0.0f}, {230, 76}, {250, 34}, kChoiceColor, "Tilt");
  // The steering choice is the phones' (any platform but the desktop); the desktop has nothing to choose.
  for (GameObject* choice : {touch, tilt}) {
    if (!isPhone) {
      choice->SetActive(false);
      continue;
    }
    auto* shown = choice->AddComponent<VoPlatformSetActive>();
    shown->mType = VoPlatformSetActive::kNotPlatform;
    shown->mPlatform = RuntimePlatform::kDesktop;
  }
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
