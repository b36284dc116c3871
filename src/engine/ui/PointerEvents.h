#pragma once
// Pointer input for widgets. The UI system ray casts each pointer (the mouse, each touch) into the
// canvases and tells the PointerHandler components of the object hit (or of its nearest parent
// that has any): down, drag while held, up to the pressed object, click when released over the
// object it went down on, and enter and exit as the pointer comes and goes.
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {

struct PointerEventData {
  static constexpr int kMouseId = -1;
  static constexpr int kFocusId = -2;  // Return (or a gamepad's A) pressing the focused button
  int pointerId = kMouseId;            // kMouseId for the mouse's left button, kFocusId, else the touch's finger id
  Vector2 position;                    // screen pixels from the lower-left corner
  Vector2 pressPosition;
  Vector2 delta;
  WeakRef<Camera> camera;  // the canvas's camera, if it names one
  Camera* pressEventCamera() const { return camera.get(); }
};

class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
  virtual void OnPointerExit(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& /*e*/) {}
};

}  // namespace fw
