#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fw {

struct UiFocusState {
  WeakRef<Button> button;
  uint64_t canvasId = 0;  // the canvas the focus is on, by instance id: a new canvas may reuse an address
  bool shown = false;
  bool seenPointer = false;
  Vector2 lastPointer;
};

namespace {

UiFocusState& F() { return EngineContext::Of(&EngineContext::uiFocus); }

Rect RectOf(const Button& b) { return UiPlacement(*b.gameObject()).rect; }

std::vector<Button*> FocusableOn(const Canvas& canvas) {
  std::vector<Button*> out;
  for (Button* b : canvas.gameObject()->GetComponentsInChildren<Button>())
    if (UiFocus::IsFocusable(*b)) out.push_back(b);
  return out;
}

// The canvas the focus belongs to and its buttons: the topmost canvas that has any.
std::vector<Button*> FocusableTop(Canvas*& outCanvas) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Button*> buttons = FocusableOn(**it);
    if (!buttons.empty()) {
      outCanvas = *it;
      return buttons;
    }
  }
  outCanvas = nullptr;
  return {};
}

Button* HighestPriority(const std::vector<Button*>& buttons) {
  Button* best = buttons.front();
  for (Button* b : buttons)
    if (b->focusPriority > best->focusPriority) best = b;
  return best;
}

Button* Step(const std::vector<Button*>& buttons, Button* from, int by) {
  auto it = std::find(buttons.begin(), buttons.end(), from);
  int n = static_cast<int>(buttons.size());
  int i = static_cast<int>(it - buttons.begin());
  return buttons[((i + by) % n + n) % n];
}

// The nearest button whose centre lies in the direction: first within 45 degrees of it, else anywhere
// on that side by more than a quarter of the focused button (so a neighbour in the same row a pixel
// lower is not "down"). None: the focus stays.
Button* Nearest(const std::vector<Button*>& buttons, Button* from, Vector2 direction) {
  const Rect here = RectOf(*from);
  const Vector2 c = here.center();
  const float minAlong = 0.25f * std::fabs(direction.x != 0.0f ? here.width : here.height);
  Button* best = nullptr;
  float bestDistance = 0.0f;
  bool bestInCone = false;
  for (Button* b : buttons) {
    if (b == from) continue;
    Vector2 d = RectOf(*b).center() - c;
    float along = d.x * direction.x + d.y * direction.y;
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    bool inCone = along > 0.0f && across <= along;
    if (!inCone && along <= minAlong) continue;
    float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Ties keep the earlier in hierarchy order, so the choice never depends on anything else.
    if (!best || (inCone && !bestInCone) || (inCone == bestInCone && distance < bestDistance)) {
      best = b;
      bestDistance = distance;
      bestInCone = inCone;
    }
  }
  return best ? best : from;
}

}  // namespace

GameObject* UiFocus::focused() {
  Button* b = F().button.get();
  return b ? b->gameObject() : nullptr;
}

Button* UiFocus::focusedButton() { return F().button.get(); }
bool UiFocus::highlightShown() { return F().shown && F().button.get(); }
void UiFocus::Reset() { F() = UiFocusState(); }
void UiFocus::ShowHighlight() { F().shown = true; }

bool UiFocus::IsFocusable(const Button& b) {
  if (!b.isActiveAndEnabled() || !b.interactable() || b.gameObject()->IsDestroying()) return false;
  if (Graphic* g = b.targetGraphic.get(); g && !g->isActiveAndEnabled()) return false;
  Rect r = RectOf(b);
  Rect screen = Canvas::ScreenRect();
  // Off the screen, or of no size, it cannot be seen, so it cannot be chosen.
  return r.width > 0 && r.height > 0 && r.xMax() > screen.x && r.x < screen.xMax() && r.yMax() > screen.y &&
         r.y < screen.yMax();
}

std::vector<Button*> UiFocus::Focusable() {
  Canvas* canvas = nullptr;
  return FocusableTop(canvas);
}

void UiFocus::Update() {
  UiFocusState& f = F();
  // The pointer is in use again: the highlight gives way to it.
  Vector2 pointer = Input::mousePosition();
  if (f.seenPointer && !(pointer == f.lastPointer)) f.shown = false;
  f.seenPointer = true;
  f.lastPointer = pointer;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).phase == TouchPhase::kBegan) f.shown = false;

  Canvas* canvas = nullptr;
  std::vector<Button*> buttons = FocusableTop(canvas);
  if (buttons.empty()) {
    f.button = nullptr;
    f.canvasId = 0;
    return;
  }
  Button* current = f.button.get();
  if (canvas->GetInstanceID() != f.canvasId || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
    current = HighestPriority(buttons);
    f.canvasId = canvas->GetInstanceID();
  }

  const bool shift = Input::GetKey(kKeyLeftShift) || Input::GetKey(kKeyRightShift);
  if (Input::GetKeyDown(kKeyTab))
    current = Step(buttons, current, shift ? -1 : 1);
  else if (Input::GetKeyDown(kKeyUpArrow))
    current = Nearest(buttons, current, {0, 1});
  else if (Input::GetKeyDown(kKeyDownArrow))
    current = Nearest(buttons, current, {0, -1});
  else if (Input::GetKeyDown(kKeyLeftArrow))
    current = Nearest(buttons, current, {-1, 0});
  else if (Input::GetKeyDown(kKeyRightArrow))
    current = Nearest(buttons, current, {1, 0});
  f.button = current;

  for (int key : {kKeyTab, kKeyUpArrow, kKeyDownArrow, kKeyLeftArrow, kKeyRightArrow, kKeyReturn, kKeyKeypadEnter})
    if (Input::GetKeyDown(key)) f.shown = true;
}

void UiFocus::AddHighlight(std::vector<UiQuad>& quads) {
  Button* b = F().button.get();
  if (!F().shown || !b || !IsFocusable(*b)) return;
  const Rect r = RectOf(*b);
  const float g = kHighlightGap, w = kHighlightWidth;
  const float x0 = r.x - g - w, y0 = r.y - g - w, x1 = r.xMax() + g + w, y1 = r.yMax() + g + w;
  auto add = [&](float x, float y, float width, float height) {
    UiQuad q;
    q.rect = Rect(x, y, width, height);
    q.color = kHighlightColor;
    quads.push_back(q);
  };
  add(x0, y0, x1 - x0, w);                  // bottom
  add(x0, y1 - w, x1 - x0, w);              // top
  add(x0, y0 + w, w, y1 - y0 - 2 * w);      // left
  add(x1 - w, y0 + w, w, y1 - y0 - 2 * w);  // right
}

}  // namespace fw
