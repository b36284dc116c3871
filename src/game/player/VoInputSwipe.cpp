/*
 * Samples the pointer every frame as screen fractions and, while one of three mouse buttons is
 * held, turns the move from the press point into a direction. The distance threshold is tested
 * until it is first passed; from then until release the direction is recomputed every frame, so it
 * can change, or even reverse, within one touch.
 */
#include "game/player/VoInputSwipe.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"

namespace frostwake {
using namespace fw;

void VoInputSwipe::Start() {
  ReadPointer();
  mFirstTouchNormalizedMouse = {0, 0};
  mSwipeDir = kNone;
}

void VoInputSwipe::ReadPointer() {
  Vector2 p = Input::mousePosition();
  float w = static_cast<float>(std::max(1, Screen::width()));
  float h = static_cast<float>(std::max(1, Screen::height()));
  mNormalizedMouse = {std::clamp(p.x / w, 0.0f, 1.0f), std::clamp(p.y / h, 0.0f, 1.0f)};
}

VoInputSwipe::SwipeDir VoInputSwipe::Direction(Vector2 inFrom, Vector2 inTo) {
  float dx = std::fabs(inTo.x - inFrom.x), dy = std::fabs(inTo.y - inFrom.y);
  bool isRight = inTo.x >= inFrom.x, isUp = inTo.y >= inFrom.y;
  // Nearly straight moves snap to their axis; the rest are diagonals.
  if (dx < kSwipeDiagonalThreshold * dy) return isUp ? kUp : kDown;
  // With the threshold at 0.25, a move of (0.10, 0.02) has dy below 0.025 and reads as kRight,
  // while (0.10, 0.05) goes on to kRightUp.
  if (dy < kSwipeDiagonalThreshold * dx) return isRight ? kRight : kLeft;
  if (isRight) return isUp ? kRightUp : kRightDown;
  return isUp ? kLeftUp : kLeftDown;
}

void VoInputSwipe::Update() {
  ReadPointer();
  bool isHeld = Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2);
  if (!mIsTouching && isHeld) {
    mIsTouching = true;
    mFirstTouchNormalizedMouse = mNormalizedMouse;
  } else if (mIsTouching && !isHeld) {
    mIsTouching = false;
    mIsSwipeThresholdBroken = false;
    mSwipeDir = kNone;
  }
  if (!mIsTouching) {
    mSwipeDir = kNone;
    return;
  }
  if (!mIsSwipeThresholdBroken) {
    if (Vector2::Distance(mNormalizedMouse, mFirstTouchNormalizedMouse) < mSwipeThreshold) return;
    mIsSwipeThresholdBroken = true;
  }
  mSwipeDir = Direction(mFirstTouchNormalizedMouse, mNormalizedMouse);
}

}  // namespace frostwake
