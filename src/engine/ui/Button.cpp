/*
 * Turns pointer events into pressed and interactable flags, and after a change Refresh picks the
 * target graphic's tint from them.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace fw {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Refresh();
}

void Button::SetInteractable(bool on) {
  mInteractable = on;
  // A button disabled while held would otherwise come back in its pressed colour when it is
  // enabled again.
  if (!on) mPressed = false;
  Refresh();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!mInteractable) return;
  mPressed = true;
  Refresh();
}

void Button::OnPointerUp(const PointerEventData&) {
  mPressed = false;
  Refresh();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (mInteractable && isActiveAndEnabled()) onClick.Raise();
}

void Button::Refresh() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.get())
    g->tint = !mInteractable ? disabledColor : mPressed ? pressedColor : normalColor;
}

}  // namespace fw
