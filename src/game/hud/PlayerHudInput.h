#pragma once
// The touch steering slider: a finger on the input area owns it; dragging sideways moves the knob
// up to mHorizontalPlay HUD units either way of where the finger went down, and the offset is the
// player's steering in -1..1. Only wired for touch control.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace fw {
class Camera;
class RectTransform;
}  // namespace fw

namespace frostwake {

class Player;
class PlayerHud;

class PlayerHudInput : public fw::Component {
 public:
  fw::Camera* mCamera = nullptr;
  float mHorizontalPlay = 1.0f;
  float mHorizontalPlayPixels = 0.0f;
  float mScreenWidth = 0.0f;
  float mSensitivity = 1.0f;  // not read
  int mPointerID = -1;
  Player* mPlayer = nullptr;
  fw::RectTransform* mTargetTrans = nullptr;
  fw::Vector3 mStartPos;

  void Awake() override;

  void OnSetInput(bool inIsTouch);
  void OnPointerDown(const fw::PointerEventData& inEvent);
  void OnPointerDrag(const fw::PointerEventData& inEvent);
  void OnPointerUp(const fw::PointerEventData& inEvent);

  // The knob's position in HUD world units.
  fw::Vector3 knobPosition() const { return mKnobPosition; }

 private:
  void UpdatePos(fw::Vector2 inScreen);
  fw::Vector3 WorldPoint(fw::Vector2 inScreen) const;
  void ShowKnob(bool inShow);
  fw::Vector3 mKnobPosition;
  bool mIsWired = false;
};

}  // namespace frostwake
