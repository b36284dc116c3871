#include "content/screens/ScreenKit.h"

#include "content/ui/UiKit.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace frostwake::screens {
using namespace fw;

namespace {

// The UI's own keyboard focus, where the engine has it, starts on the button of highest priority.
template <class B>
constexpr bool kHasFocusPriority = requires(B b) {
  b.focusPriority;
};
template <class B>
void SetFocusPriority(B& inButton, int inPriority) {
  if constexpr (kHasFocusPriority<B>) inButton.focusPriority = inPriority;
}

// The ranked main buttons of the live screens.
class MainButtonRank : public Component {
 public:
  int mRank = 0;
};

}  // namespace

GameObject* AddBackdropCamera(GameObject& inRoot) {
  GameObject* cam = GameObject::Create("Main Camera", &inRoot);
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = kNightColor;
  return cam;
}

Text* AddHeadline(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize, Vector2 inPosition,
                  int inFontSize, Color inColor, TextAnchor inAlignment, const std::string& inText) {
  Text* t = ui::AddHudText(inParent, inName, inAnchor, inSize, inPosition, inFontSize, inAlignment, inColor);
  t->shadowOffset = {2, -2};
  t->shadowColor = {0, 0, 0, 0.55f};
  t->text = inText;
  return t;
}

void SetMainButton(GameObject& inButton, int inRank) {
  if constexpr (kHasFocusPriority<Button>) {
    if (Button* button = inButton.GetComponent<Button>()) SetFocusPriority(*button, inRank);
  } else {
    inButton.AddComponent<MainButtonRank>()->mRank = inRank;
  }
}

GameObject* MainButtonKey::Current() const {
  World* world = gameObject()->world();
  if (!world) return nullptr;
  GameObject* best = nullptr;
  int bestRank = 0;
  for (MainButtonRank* rank : world->FindObjectsOfType<MainButtonRank>()) {
    GameObject* g = rank->gameObject();
    Button* button = g->GetComponent<Button>();
    if (!g->activeInHierarchy() || !button || !button->interactable()) continue;
    if (!best || rank->mRank > bestRank) {
      best = g;
      bestRank = rank->mRank;
    }
  }
  return best;
}

void MainButtonKey::Update() {
  if constexpr (kHasFocusPriority<Button>) return;  // the UI's focus presses it
  if (!Input::GetKeyUp(kKeyReturn)) return;
  GameObject* target = Current();
  if (!target) return;
  PointerEventData e;
  if (RectTransform* rect = target->GetComponent<RectTransform>()) e.position = rect->screenRect().center();
  e.pressPosition = e.position;
  std::vector<PointerHandler*> handlers = target->GetComponents<PointerHandler>();
  for (PointerHandler* h : handlers) h->OnPointerDown(e);
  for (PointerHandler* h : handlers) h->OnPointerUp(e);
  for (PointerHandler* h : handlers) h->OnPointerClick(e);
}

}  // namespace frostwake::screens
