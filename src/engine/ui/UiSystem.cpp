/*
 * Turns the mouse, the touches and the Return key into one stream of pointer events, and draws the
 * canvases through a quad batch. OnFrameStart polls the input and feeds PointerDown, PointerMove
 * and PointerUp, which share one PointerState for each pointer id in mPointers. Targets come from
 * HandlerAt, or from UiFocus for the key, and Send passes each event to the target's enabled
 * handlers. Attach keeps the overlay registered with the current renderer, which calls back
 * DrawOverlay.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"

namespace fw {
namespace {

// Gives an empty list for a null or dead object, so callers may pass any target, such as an empty
// hover, without checking it first.
std::vector<PointerHandler*> HandlersOf(GameObject* g) {
  std::vector<PointerHandler*> out;
  if (!g || !g->IsAlive()) return out;
  for (PointerHandler* h : g->GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// The search starts at the object itself, so a label inside a button resolves to the button. An
// object whose handlers are all disabled is passed over and its parent may take the event.
GameObject* HandlerObject(GameObject* g) {
  for (; g; g = g->parent())
    if (!HandlersOf(g).empty()) return g;
  return nullptr;
}

template <class Fn>
void Send(GameObject* target, Fn fn) {
  for (PointerHandler* h : HandlersOf(target)) fn(*h);
}

}  // namespace

UiSystem::UiSystem() { UiFocus::Reset(); }

UiSystem::~UiSystem() {
  UiFocus::Reset();
  // The stored renderer is called only while it is still the current one. RemoveOverlay must come
  // before ReleaseGpu, which clears mRenderer.
  if (mRenderer && RenderSystem::Current() == mRenderer) {
    mRenderer->RemoveOverlay(this);
    ReleaseGpu();
  }
}

std::vector<UiQuad> UiSystem::CollectQuads() {
  std::vector<UiQuad> quads;
  for (Canvas* c : Canvas::RootCanvases())
    for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>())
      if (g->isActiveAndEnabled()) g->Populate(quads);
  UiFocus::AddHighlight(quads);
  return quads;
}

std::vector<UiRaycastResult> UiSystem::Raycast(Vector2 p) {
  std::vector<UiRaycastResult> hits;
  for (Canvas* c : Canvas::RootCanvases())
    for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>())
      if (g->raycastTarget && g->isActiveAndEnabled() && g->screenRect().Contains(p))
        hits.push_back({g->gameObject(), g, c});
  // Drawn last is on top.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* UiSystem::HandlerAt(Vector2 p) {
  std::vector<UiRaycastResult> hits = Raycast(p);
  return hits.empty() ? nullptr : HandlerObject(hits.front().gameObject);
}

// The delta is measured from the stored lastPosition, so a caller must build its event before it
// updates that. From a last position of (100, 100), a move to (110, 100) gives (10, 0).
PointerEventData UiSystem::MakeEvent(int id, Vector2 pos, GameObject* target) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = pos;
  auto it = mPointers.find(id);
  if (it != mPointers.end()) {
    e.pressPosition = it->second.pressPosition;
    e.delta = pos - it->second.lastPosition;
  }
  if (target)
    if (Canvas* c = target->GetComponentInParent<Canvas>()) e.camera = c->worldCamera;
  return e;
}

GameObject* UiSystem::focused() { return UiFocus::focused(); }

void UiSystem::PointerDown(int id, Vector2 pos, GameObject* target) {
  PointerState& s = mPointers[id];
  s.down = true;
  s.pressPosition = pos;
  s.lastPosition = pos;
  s.press = target;
  // The mouse gets its enter from Hover; other ids get it here, and the stored hover tells
  // PointerUp whom to send the matching exit.
  if (id != PointerEventData::kMouseId && target != s.hover.get()) {
    // A touch arrives where it lands.
    s.hover = target;
    PointerEventData e = MakeEvent(id, pos, target);
    Send(target, [&](PointerHandler& h) { h.OnPointerEnter(e); });
  }
  PointerEventData e = MakeEvent(id, pos, target);
  Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::PointerMove(int id, Vector2 pos) {
  auto it = mPointers.find(id);
  if (it == mPointers.end() || !it->second.down) return;
  if (pos == it->second.lastPosition) return;
  // Drags go to the object that was pressed, wherever the pointer is now.
  GameObject* target = it->second.press.get();
  PointerEventData e = MakeEvent(id, pos, target);
  it->second.lastPosition = pos;
  Send(target, [&](PointerHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerUp(int id, Vector2 pos, GameObject* over) {
  auto it = mPointers.find(id);
  if (it == mPointers.end() || !it->second.down) return;
  GameObject* target = it->second.press.get();
  PointerEventData e = MakeEvent(id, pos, target);
  // The press is closed before the handlers run, but the target and event were taken first, since
  // both come from this state.
  it->second.down = false;
  it->second.press = nullptr;
  it->second.lastPosition = pos;
  Send(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (target && over == target) Send(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
  if (id != PointerEventData::kMouseId) {
    GameObject* hover = it->second.hover.get();
    // Built before the erase, because MakeEvent reads the press position and delta from the entry.
    PointerEventData x = MakeEvent(id, pos, hover);
    mPointers.erase(it);
    Send(hover, [&](PointerHandler& h) { h.OnPointerExit(x); });
  }
}

void UiSystem::Hover(int id, Vector2 pos) {
  PointerState& s = mPointers[id];
  GameObject* now = HandlerAt(pos);
  GameObject* before = s.hover.get();
  // Handler objects are compared, not graphics, so moving from a button's label to its background
  // sends nothing.
  if (now == before) return;
  s.hover = now;
  PointerEventData e = MakeEvent(id, pos, before);
  Send(before, [&](PointerHandler& h) { h.OnPointerExit(e); });
  PointerEventData n = MakeEvent(id, pos, now);
  Send(now, [&](PointerHandler& h) { h.OnPointerEnter(n); });
}

void UiSystem::OnFrameStart() {
  Attach();
  // The mouse (or the scripted pointer): the left button presses.
  const int mouse = PointerEventData::kMouseId;
  Vector2 pos = Input::mousePosition();
  bool held = Input::GetMouseButton(0);
  Hover(mouse, pos);
  // PointerUp does not erase the mouse's entry, and map references survive changes to other
  // entries, so this one holds through the calls below.
  PointerState& m = mPointers[mouse];
  if (m.down && !held) PointerUp(mouse, pos, HandlerAt(pos));
  if (!m.down && held) {
    PointerDown(mouse, pos, HandlerAt(pos));
  } else if (held) {
    PointerMove(mouse, pos);
  }

  // Touches, by finger id.
  std::set<int> seen;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId < 0) continue;  // the mouse's and the focus's ids are not fingers
    seen.insert(t.fingerId);
    auto it = mPointers.find(t.fingerId);
    bool known = it != mPointers.end() && it->second.down;
    switch (t.phase) {
      case TouchPhase::kBegan:
        // A second begin for a finger still down means its end was missed: the old press is lifted
        // with no object under it, so it cannot click.
        if (known) PointerUp(t.fingerId, t.position, nullptr);
        PointerDown(t.fingerId, t.position, HandlerAt(t.position));
        break;
      case TouchPhase::kMoved:
      case TouchPhase::kStationary:
        // A finger first met in mid-contact counts as landing here; the move that follows then
        // finds the same position and sends no drag.
        if (!known) PointerDown(t.fingerId, t.position, HandlerAt(t.position));
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::kEnded:
        if (known) PointerUp(t.fingerId, t.position, HandlerAt(t.position));
        break;
      case TouchPhase::kCanceled:
        if (known) PointerUp(t.fingerId, t.position, nullptr);
        break;
    }
  }
  // A finger that vanished without an end is lifted without a click.
  std::vector<int> gone;
  // Ids are gathered first because lifting a finger erases its entry, which would break this
  // loop's iterator.
  for (auto& [id, s] : mPointers)
    if (id >= 0 && !seen.count(id)) gone.push_back(id);
  for (int id : gone) {
    auto it = mPointers.find(id);
    if (it->second.down)
      PointerUp(id, it->second.lastPosition, nullptr);
    else
      mPointers.erase(it);
  }

  // The focus moves before the key is looked at, so Tab and Return in one frame press the newly
  // focused button.
  UiFocus::Update();
  PressFocused();
}

void UiSystem::PressFocused() {
  const int id = PointerEventData::kFocusId;
  auto it = mPointers.find(id);
  const bool down = it != mPointers.end() && it->second.down;
  const bool held = Input::GetKey(kKeyReturn) || Input::GetKey(kKeyKeypadEnter);
  if (down && !held) {
    // Clicks only if the focus is still where the key went down, as a pointer must be released over it.
    GameObject* pressed = it->second.press.get();
    // If the pressed object has gone there is no centre to use, so the last known position stands
    // in.
    Vector2 at = pressed ? UiPlacement(*pressed).rect.center() : it->second.lastPosition;
    PointerUp(id, at, UiFocus::focused());
    return;
  }
  // Starting a press takes a key going down in this frame, not one merely held. A second Enter key
  // pressed while the first is held changes nothing.
  if (down || !(Input::GetKeyDown(kKeyReturn) || Input::GetKeyDown(kKeyKeypadEnter))) return;
  if (GameObject* target = UiFocus::focused()) PointerDown(id, UiPlacement(*target).rect.center(), target);
}

void UiSystem::Attach() {
  RenderSystem* r = RenderSystem::Current();
  if (r == mRenderer) return;
  // ReleaseGpu also clears mRenderer, so the new renderer is stored after it.
  if (mRenderer) ReleaseGpu();
  mRenderer = r;
  if (r) r->AddOverlay(this);
}

void UiSystem::ReleaseGpu() {
  mBatch.Release();
  // With no renderer remembered, the next Attach sees the current one as new and registers the
  // overlay again.
  mRenderer = nullptr;
}

void UiSystem::DrawOverlay(RenderSystem& renderer) { mBatch.Draw(renderer, CollectQuads()); }

}  // namespace fw
