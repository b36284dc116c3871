/*
 * Checks swipe detection at two levels: the static Direction function on plain vectors, then the
 * component fed with a pointer frame by frame. Positions are fractions of the screen, and a swipe
 * is measured from where the touch began. The component reports no direction until the move passes
 * a threshold, and releasing the button resets it.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/VoInputSwipe.h"

namespace frostwake {
namespace {

using Dir = VoInputSwipe::SwipeDir;
using fw::Vector2;

// A minor part below a quarter of the major one is ignored. For a move of 0.03 the limit is
// 0.0075, so 0.0074 still reads as right and 0.0076 as right-up.
TEST(VoInputSwipeDirection, EightDirectionsWithStraightMovesSnappedToTheirAxis) {
  struct Case {
    Vector2 move;
    Dir dir;
  };
  const Case cases[] = {
      {{0.03f, 0.005f}, Dir::kRight},    {{0.03f, 0.03f}, Dir::kRightUp}, {{0.03f, -0.03f}, Dir::kRightDown},
      {{-0.03f, 0.005f}, Dir::kLeft},    {{-0.03f, 0.03f}, Dir::kLeftUp}, {{-0.03f, -0.03f}, Dir::kLeftDown},
      {{0.005f, 0.03f}, Dir::kUp},       {{-0.005f, -0.03f}, Dir::kDown}, {{0.0f, 0.03f}, Dir::kUp},
      {{0.0f, -0.03f}, Dir::kDown},      {{0.03f, 0.0f}, Dir::kRight},    {{-0.03f, 0.0f}, Dir::kLeft},
      {{0.03f, 0.0076f}, Dir::kRightUp},  // just past a quarter of the major axis: a diagonal
      {{0.03f, 0.0074f}, Dir::kRight},
  };
  const Vector2 from{0.5f, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
    EXPECT_EQ(VoInputSwipe::Direction(from, from + c.move), c.dir);
  }
}

// The component reading the pointer frame by frame.
class VoInputSwipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::TimeControl::Reset();
    fw::Input::Reset();
    // Width and height differ, so dividing a coordinate by the wrong one would give a wrong
    // fraction.
    fw::Screen::SetSize(1000, 500);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    swipe = fw::GameObject::Create("Swipe")->AddComponent<VoInputSwipe>();
    Frame();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::Input::Reset();
    // The screen size is global, so it has to be put back for the tests that follow.
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(nullptr);
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  // The pointer at screen fractions (x, y), with the left button held or not.
  void Pointer(float x, float y, bool held) {
    // Converts fractions to pixels: (0.52, 0.5) becomes (520, 250).
    fw::Input::window().pointer = {x * 1000.0f, y * 500.0f};
    fw::Input::window().pointerButtons[0] = held;
    Frame();
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  VoInputSwipe* swipe = nullptr;
};

TEST_F(VoInputSwipeTest, ASwipeCountsOncePastTheThresholdAndEndsWithTheTouch) {
  EXPECT_EQ(swipe->swipeDir(), Dir::kNone);
  Pointer(0.5f, 0.5f, true);
  EXPECT_TRUE(swipe->mIsTouching);
  Pointer(0.52f, 0.5f, true);  // 0.02: not yet a swipe
  EXPECT_EQ(swipe->swipeDir(), Dir::kNone);
  // About 0.0304 from the start, which is past the threshold, while 0.02 was not. The height of
  // 0.005 is under a quarter of 0.03, so the direction is plain right.
  Pointer(0.53f, 0.505f, true);
  EXPECT_EQ(swipe->swipeDir(), Dir::kRight);
  EXPECT_TRUE(swipe->mIsSwipeThresholdBroken);
  // Once broken the threshold stays broken: coming back close to the start still reads a direction.
  Pointer(0.49f, 0.5f, true);
  // Only 0.01 left of the start, less than the 0.02 that gave no direction earlier.
  EXPECT_EQ(swipe->swipeDir(), Dir::kLeft);
  Pointer(0.49f, 0.5f, false);
  EXPECT_EQ(swipe->swipeDir(), Dir::kNone);
  EXPECT_FALSE(swipe->mIsTouching);
  EXPECT_FALSE(swipe->mIsSwipeThresholdBroken);
}

TEST_F(VoInputSwipeTest, PointerOutsideTheScreenIsClampedToItsEdge) {
  // Pixels (1500, -250) on the 1000 by 500 screen, with no button held: the position is tracked
  // without a touch.
  Pointer(1.5f, -0.5f, false);
  EXPECT_FLOAT_EQ(swipe->mNormalizedMouse.x, 1.0f);
  EXPECT_FLOAT_EQ(swipe->mNormalizedMouse.y, 0.0f);
}

}  // namespace
}  // namespace frostwake
