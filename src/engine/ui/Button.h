#pragma once
// A clickable widget. While not interactable it shows dimmed and raises no onClick; other pointer
// handlers on the same object still hear the pointer, so a screen can use the flag as a "chosen"
// look and still take the click.
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace fw {

class Button : public PointerHandler {
 public:
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.5f};
  // The graphic that shows the state; the first graphic on the object when none is set.
  WeakRef<Graphic> targetGraphic;
  Event<> onClick;
  // Where the keyboard and gamepad focus starts on a screen: the highest first, so Return presses the
  // screen's main button straight away.
  int focusPriority = 0;

  bool interactable() const { return mInteractable; }
  void SetInteractable(bool on);
  bool isPressed() const { return mPressed; }

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Refresh();
  bool mInteractable = true;
  bool mPressed = false;
};

}  // namespace fw
