/*
 * Makes the two pieces every menu screen here starts from: a tagged camera carrying the painted
 * backdrop, and a headline, which is a HUD text with a shadow and its first words set.
 */
#include "content/screens/ScreenKit.h"

#include "content/ui/MenuBackdrop.h"
#include "content/ui/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace frostwake::screens {
using namespace fw;

GameObject* AddBackdropCamera(GameObject& inRoot) {
  GameObject* cam = GameObject::Create("Main Camera", &inRoot);
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = kNightColor;
  cam->AddComponent<ui::MenuBackdrop>();
  return cam;
}

Text* AddHeadline(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition,
                  int inFontSize, Color inColor, TextAnchor inAlignment, const std::string& inText) {
  Text* t = ui::AddHudText(inParent, inName, inAnchor, inSize, inPosition, inFontSize, inAlignment, inColor);
  // Set after the HUD text is made, so this shadow holds for headlines whatever the kit gives its
  // texts.
  t->shadowOffset = {2, -2};
  t->shadowColor = {0, 0, 0, 0.55f};
  // Empty unless the caller passes words, for headlines filled in later.
  t->text = inText;
  return t;
}

}  // namespace frostwake::screens
