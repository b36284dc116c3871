#pragma once
// The canvases' engine system: each frame it turns the mouse and the touches into pointer events on
// the widgets under them (OnFrameStart, so add it after the input system), moves the keyboard focus
// and lets Return press the focused button, and it draws every canvas over the scene as the
// renderer's overlay, the focus highlight over all.
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiQuadBatch.h"

namespace fw {

class Canvas;
class GameObject;

struct UiRaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UiSystem : public Subsystem, public RenderOverlay {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The graphics that take pointers at a screen point, topmost first.
  static std::vector<UiRaycastResult> Raycast(Vector2 screenPoint);
  // What the canvases draw now, in drawing order (later quads over earlier ones).
  static std::vector<UiQuad> CollectQuads();
  // The object that gets a pointer's events at a screen point: the topmost graphic's object or its
  // nearest parent with a pointer handler; null when the topmost graphic has none.
  static GameObject* HandlerAt(Vector2 screenPoint);
  // The button the keyboard and gamepad focus is on (see UiFocus); null when no canvas has one.
  static GameObject* focused();

  void OnFrameStart() override;
  void OnFrameEnd() override {}
  void DrawOverlay(RenderSystem& renderer) override;
  void ReleaseGpu() override;

 private:
  struct PointerState {
    WeakRef<GameObject> press;
    WeakRef<GameObject> hover;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool down = false;
  };
  void PointerDown(int id, Vector2 pos, GameObject* target);
  void PointerMove(int id, Vector2 pos);
  // A click follows when the pointer is released over the object it went down on.
  void PointerUp(int id, Vector2 pos, GameObject* over);
  // Return (keypad Enter, a gamepad's A) as a pointer on the focused button: down with the key, up and
  // click when it is let go.
  void PressFocused();
  void Hover(int id, Vector2 pos);
  PointerEventData MakeEvent(int id, Vector2 pos, GameObject* target) const;
  void Attach();

  std::map<int, PointerState> mPointers;
  RenderSystem* mRenderer = nullptr;
  UiQuadBatch mBatch;
};

}  // namespace fw
