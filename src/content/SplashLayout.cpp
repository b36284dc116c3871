/*
 * Builds the splash picture as one object tree: a camera that clears to the backdrop colour and a
 * canvas with two lines of text. Both hang under the returned root, so that one pointer reaches
 * the whole picture.
 */
#include "content/SplashLayout.h"

#include "content/ui/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace frostwake {
using namespace fw;

GameObject* BuildSplashLayout() {
  GameObject* root = GameObject::Create("Splash screen");
  GameObject* cam = GameObject::Create("Main Camera", root);
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = ui::kBackdropColor;

  GameObject* safe = ui::AddCanvas(*root, 0);
  ui::AddTitle(*safe, "Title", {0, 40}, "FROSTWAKE");
  ui::AddText(*safe, "Subtitle", {0.5f, 0.5f}, {1000, 50}, {0, -50}, 34, false, TextAnchor::kMiddleCenter,
              "Rocket skiing on water and ice")
      ->color = ui::kSubtleTextColor;
  return root;
}

}  // namespace frostwake
