/*
 * Assembles widgets from GameObjects, RectTransforms and UI components. The HUD and title texts
 * and a panel's two text rows all go through AddText, which places them with AddRect; their own
 * style is set afterwards on the Text it returns. A screen starts from AddCanvas and parents its
 * widgets to the safe area that comes back. Nothing is remembered here between calls.
 */
#include "content/ui/UiKit.h"

#include "content/ui/ButtonLook.h"
#include "content/ui/ButtonSheen.h"
#include "content/ui/PanelFrame.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/VoButtonEvents.h"
#include "game/frontend/CanvasHelper.h"
#include "game/frontend/DesktopSettings.h"

namespace frostwake::ui {
using namespace fw;

RectTransform* AddRect(GameObject& inObject, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition) {
  RectTransform* rt = inObject.AddComponent<RectTransform>();
  rt->Place(inAnchor, inSize, inPosition);
  return rt;
}

Text* AddText(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition,
              int inFontSize, bool inBold, TextAnchor inAlignment, const std::string& inText) {
  GameObject* g = GameObject::Create(inName, &inParent);
  AddRect(*g, inAnchor, inSize, inPosition);
  Text* t = g->AddComponent<Text>();
  t->fontSize = inFontSize;
  t->bold = inBold;
  t->alignment = inAlignment;
  t->text = inText;
  return t;
}

// Passes no string on to AddText, so the caller sets the text on the returned component.
Text* AddHudText(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition,
                 int inFontSize, TextAnchor inAlignment, Color inColor) {
  Text* t = AddText(inParent, inName, inAnchor, inSize, inPosition, inFontSize, true, inAlignment);
  t->color = inColor;
  t->shadow = true;
  t->shadowOffset = {3, -3};
  t->shadowColor = {0, 0, 0, 0.75f};
  // White on snow needs an edge of its own, not only a shadow to one side.
  t->outline = true;
  t->outlineWidth = 2.5f;
  t->outlineColor = {0.02f, 0.05f, 0.12f, 0.9f};
  t->wrap = false;
  return t;
}

// Returns the button, not its label: code that changes the wording later has to go through the
// child named "Text".
GameObject* AddButton(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition,
                      Color inColor, const std::string& inLabel, int inFontSize) {
  GameObject* g = GameObject::Create(inName, &inParent);
  AddRect(*g, inAnchor, inSize, inPosition);
  g->AddComponent<Image>()->color = inColor;
  g->AddComponent<Button>();
  g->AddComponent<VoButtonEvents>();
  g->AddComponent<ButtonLook>();
  g->AddComponent<ButtonSheen>();
  GameObject* l = GameObject::Create("Text", g);
  // Stretched to the button, so inSize alone decides both the coloured area and the space the
  // label is centred in.
  l->AddComponent<RectTransform>()->Stretch();
  Text* t = l->AddComponent<Text>();
  t->text = inLabel;
  t->fontSize = inFontSize;
  t->bold = true;
  t->alignment = TextAnchor::kMiddleCenter;
  return g;
}

// An object without a Button is left as it is.
void SetMainButton(GameObject& inButton, int inRank) {
  if (Button* button = inButton.GetComponent<Button>()) button->focusPriority = inRank;
}

// The rows sit at fixed offsets and do not follow the length of their text. The title takes 26 +
// 70 = 96 units from the top and the body starts at 104, so a taller title needs the body moved
// down too. No click handler is attached to the button here.
GameObject* AddPanel(GameObject& inParent, const char* inName, const std::string& inTitle, const std::string& inBody) {
  GameObject* panel = GameObject::Create(inName, &inParent);
  AddRect(*panel, {0.5f, 0.5f}, {860, 420});
  panel->AddComponent<Image>()->color = kPanelColor;
  AddPanelFrame(*panel);
  AddText(*panel, "Title", {0.5f, 1.0f}, {780, 70}, {0, -26}, 50, true, TextAnchor::kUpperCenter, inTitle);
  AddText(*panel, "Body", {0.5f, 1.0f}, {760, 200}, {0, -104}, 29, false, TextAnchor::kUpperCenter, inBody)
      ->lineSpacing = 1.1f;
  AddButton(*panel, "CloseButton", {0.5f, 0.0f}, {220, kMinTarget}, {0, 34}, kActionColor, "OK");
  return panel;
}

void AddPanelFrame(GameObject& inPanel) { inPanel.AddComponent<PanelFrame>(); }

GameObject* AddCanvas(GameObject& inRoot, int inSortingOrder, Camera* inCamera) {
  GameObject* canvasObject = GameObject::Create("Canvas", &inRoot);
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->sortingOrder = inSortingOrder;
  // Read once, while the canvas is built; a later change of the setting does not come through this
  // line.
  canvas->textScale = DesktopSettings::textScale();
  if (inCamera) canvas->worldCamera = inCamera;
  canvasObject->AddComponent<RectTransform>()->Stretch();

  // Only this child is fitted to the safe area, so anything meant to cover the whole screen
  // belongs on its parent, the canvas.
  GameObject* safe = GameObject::Create("Safe area", canvasObject);
  RectTransform* safeRect = safe->AddComponent<RectTransform>();
  safeRect->Stretch();
  // Fitted to the device's safe area now and again whenever it changes (a turn, a resized window).
  auto* helper = canvasObject->AddComponent<CanvasHelper>();
  helper->safeAreaTransform = safeRect;
  helper->ApplySafeArea();
  return safe;
}

Text* AddTitle(GameObject& inParent, const char* inName, Vector2 inPosition, const std::string& inText,
               int inFontSize) {
  // The height follows the font: the default size of 120 gives 120 * 1.4 = 168 units.
  Text* t = AddText(inParent, inName, {0.5f, 0.5f}, {1200, static_cast<float>(inFontSize) * 1.4f}, inPosition,
                    inFontSize, true, TextAnchor::kMiddleCenter, inText);
  t->color = kTextColor;
  t->shadow = true;
  t->shadowOffset = {4, -4};
  t->shadowColor = {0, 0, 0, 0.6f};
  t->wrap = false;
  return t;
}

}  // namespace frostwake::ui
