/*
 * Builds a menu screen as one object tree: a root holding a tagged camera and a canvas, with the
 * title and lines as text objects under the canvas. The root is returned, so the caller can reach
 * the whole card through it.
 */
#include "content/MenuCard.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace frostwake {
using namespace fw;

namespace {

Text* AddLine(GameObject& parent, const std::string& text, float y, int size, bool bold, Color color) {
  GameObject* g = GameObject::Create("Line", &parent);
  // Anchored at the parent's centre, so y is an offset from the middle. The box height follows the
  // font: size 34 gives 54.4.
  g->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {1100, static_cast<float>(size) * 1.6f}, {0, y});
  Text* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->alignment = TextAnchor::kMiddleCenter;
  t->wrap = false;
  return t;
}

}  // namespace

GameObject* BuildMenuCard(const std::string& inTitle, const std::vector<std::string>& inLines) {
  GameObject* root = GameObject::Create("Menu card");
  GameObject* cam = GameObject::Create("Main Camera", root);
  cam->SetTag("MainCamera");
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.10f, 0.22f, 0.38f, 1.0f};

  GameObject* canvasObject = GameObject::Create("Canvas", root);
  canvasObject->AddComponent<Canvas>()->referenceResolution = {1280, 720};
  canvasObject->AddComponent<RectTransform>()->Stretch();
  AddLine(*canvasObject, inTitle, 150, 72, true, {1.0f, 1.0f, 1.0f, 1.0f});
  float y = 40;
  for (const std::string& line : inLines) {
    AddLine(*canvasObject, line, y, 34, false, {0.85f, 0.93f, 1.0f, 1.0f});
    // Successive lines sit at 40, -18, -76 and so on, below the title at 150.
    y -= 58;
  }
  return root;
}

}  // namespace frostwake
