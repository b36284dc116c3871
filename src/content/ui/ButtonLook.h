#pragma once
// How a menu button answers the player: it brightens and lifts while the pointer is over it or the
// keyboard's focus sits on it, darkens while held down, and eases between these looks rather than
// snapping, settling back once the pointer leaves. It only follows the pointer; what the button does
// stays with its Button. A ButtonSheen on the same object draws the look.
#include "engine/ui/PointerEvents.h"

namespace frostwake::ui {

class ButtonLook : public fw::PointerHandler {
 public:
  // How far each look has come in, 0..1.
  float hover() const { return mHover; }
  float press() const { return mPress; }
  // Every look at its target: nothing left to ease.
  bool settled() const;

  void OnPointerEnter(const fw::PointerEventData& e) override;
  void OnPointerExit(const fw::PointerEventData& e) override;
  void OnPointerDown(const fw::PointerEventData& e) override;
  void OnPointerUp(const fw::PointerEventData& e) override;
  void OnDisable() override;
  void Update() override;

  // Share of the way to the target covered each second's e-fold: quick enough to feel direct.
  static constexpr float kRate = 16.0f;

 private:
  float HoverTarget() const;
  float PressTarget() const;
  bool mPointerOver = false;
  bool mHeld = false;
  float mHover = 0.0f, mPress = 0.0f;
};

}  // namespace frostwake::ui
