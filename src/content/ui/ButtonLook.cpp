#include "content/ui/ButtonLook.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"

namespace frostwake::ui {
using namespace fw;

namespace {

bool Live(const Button* inButton) { return !inButton || inButton->interactable(); }

float Toward(float inValue, float inTarget, float inStep) {
  const float next = inValue + (inTarget - inValue) * inStep;
  // The last sliver snaps, so a settled button is exactly at rest.
  return std::fabs(inTarget - next) < 0.002f ? inTarget : next;
}

}  // namespace

float ButtonLook::HoverTarget() const {
  if (!Live(GetComponent<Button>())) return 0.0f;
  const bool focused = UiFocus::highlightShown() && UiFocus::focused() == gameObject();
  return mPointerOver || focused ? 1.0f : 0.0f;
}

float ButtonLook::PressTarget() const { return mHeld && Live(GetComponent<Button>()) ? 1.0f : 0.0f; }

bool ButtonLook::settled() const { return mHover == HoverTarget() && mPress == PressTarget(); }

void ButtonLook::OnPointerEnter(const PointerEventData&) { mPointerOver = true; }

void ButtonLook::OnPointerExit(const PointerEventData&) {
  mPointerOver = false;
  mHeld = false;
}

void ButtonLook::OnPointerDown(const PointerEventData&) { mHeld = true; }

void ButtonLook::OnPointerUp(const PointerEventData& e) {
  mHeld = false;
  // A finger leaves the screen as it lifts: nothing hovers after it.
  if (e.pointerId >= 0) mPointerOver = false;
}

void ButtonLook::OnDisable() {
  // A screen that comes back shows its buttons at rest.
  mPointerOver = mHeld = false;
  mHover = mPress = 0.0f;
}

void ButtonLook::Update() {
  const float step = 1.0f - std::exp(-kRate * Time::unscaledDeltaTime());
  mHover = Toward(mHover, HoverTarget(), step);
  mPress = Toward(mPress, PressTarget(), step);
}

}  // namespace frostwake::ui
