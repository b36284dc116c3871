#pragma once
// The direction of a swipe: a pointer button or touch held and moved past a small threshold reads as
// one of eight directions (or none), measured from where the touch began. Nothing in the shipped
// scenes reads it (steering comes from PlayerInput); kept for scenes that do.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoInputSwipe : public fw::Component {
 public:
  enum SwipeDir {
    kUp = 0,
    kDown = 1,
    kLeft = 2,
    kRight = 3,
    kLeftUp = 4,
    kLeftDown = 5,
    kRightUp = 6,
    kRightDown = 7,
    kNone = 8
  };

  // Below this ratio of the major axis the minor axis of a swipe is ignored.
  static constexpr float kSwipeDiagonalThreshold = 0.25f;

  float mSwipeThreshold = 0.025f;  // screen fractions a touch travels before it counts
  bool mIsSwipeThresholdBroken = false;
  bool mIsTouching = false;
  SwipeDir mSwipeDir = kNone;
  fw::Vector2 mNormalizedMouse;            // fractions of the screen, y up, clamped to 0..1
  fw::Vector2 mFirstTouchNormalizedMouse;  // where the current touch began

  SwipeDir swipeDir() const { return mSwipeDir; }

  // The direction of a move from inFrom to inTo, both in screen fractions.
  static SwipeDir Direction(fw::Vector2 inFrom, fw::Vector2 inTo);

  void Start() override;
  void Update() override;

 private:
  void ReadPointer();
};

}  // namespace frostwake
