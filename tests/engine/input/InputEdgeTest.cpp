// Presses, clicks and taps shorter than a frame: each still reads as down one frame and up the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace fw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class InputEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  InputDevice& device = Input::scripted();
};

struct KeyRead {
  bool down, held, up;
  bool operator==(const KeyRead&) const = default;
};

KeyRead Read(int key) { return {Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)}; }

TEST_F(InputEdgeTest, AKeyTappedWithinOneFrameIsDownThatFrameAndUpTheNext) {
  device.Press(kKeySpace);
  device.Release(kKeySpace);
  Input::BeginFrame(kFrame);
  EXPECT_EQ(Read(kKeySpace), (KeyRead{true, true, false}));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::BeginFrame(kFrame);
  EXPECT_EQ(Read(kKeySpace), (KeyRead{false, false, true}));
  Input::BeginFrame(kFrame);
  EXPECT_EQ(Read(kKeySpace), (KeyRead{false, false, false}));
}

TEST_F(InputEdgeTest, TwoTapsWithinOneFrameAreTwoPressesInOrder) {
  // Tab tapped twice, then Return, all between two frames: nothing is lost and nothing overtakes.
  for (int key : {kKeyTab, kKeyTab, kKeyReturn}) {
    device.Press(key);
    device.Release(key);
  }
  std::vector<KeyRead> tab, ret;
  for (int i = 0; i < 5; ++i) {
    Input::BeginFrame(kFrame);
    tab.push_back(Read(kKeyTab));
    ret.push_back(Read(kKeyReturn));
  }
  const KeyRead none{false, false, false}, down{true, true, false}, up{false, false, true};
  EXPECT_EQ(tab, (std::vector<KeyRead>{down, up, down, up, none}));
  EXPECT_EQ(ret, (std::vector<KeyRead>{none, none, none, down, up}));
  EXPECT_TRUE(device.edges.empty());
}

TEST_F(InputEdgeTest, AKeyHeldAcrossFramesAndKeyRepeatsReadAsOnePress) {
  device.Press(kKeyRightArrow);
  Input::BeginFrame(kFrame);
  device.Press(kKeyRightArrow);  // the system's key repeat
  Input::BeginFrame(kFrame);
  EXPECT_EQ(Read(kKeyRightArrow), (KeyRead{false, true, false}));
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
  device.Release(kKeyRightArrow);
  Input::BeginFrame(kFrame);
  EXPECT_EQ(Read(kKeyRightArrow), (KeyRead{false, false, true}));
}

TEST_F(InputEdgeTest, AClickWithinOneFrameIsPressedWhereItWentDownAndReleasedWhereItCameUp) {
  device.pointer = {100, 200};
  device.PressButton(0);
  device.pointer = {104, 203};
  device.ReleaseButton(0);
  device.pointer = {400, 400};  // moved on after the click
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(104, 203));
  Input::BeginFrame(kFrame);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputEdgeTest, FingersBeginMoveAndEndOnceEachEvenWithinOneFrame) {
  auto phases = [] {
    std::vector<std::pair<int, TouchPhase>> out;
    for (int i = 0; i < Input::touchCount(); ++i)
      out.push_back({Input::GetTouch(i).fingerId, Input::GetTouch(i).phase});
    return out;
  };
  using P = std::vector<std::pair<int, TouchPhase>>;
  // Finger 0 taps within the frame; finger 1 lands after it, and moves twice before the next frame.
  // Changes keep their order, so finger 1 lands when finger 0 has lifted.
  device.BeginTouch(0, {10, 10});
  device.EndTouch(0, {12, 10});
  device.BeginTouch(1, {50, 50});
  Input::BeginFrame(kFrame);
  EXPECT_EQ(phases(), (P{{0, TouchPhase::kBegan}}));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
  device.MoveTouch(1, {55, 50});
  device.MoveTouch(1, {60, 52});
  Input::BeginFrame(kFrame);
  EXPECT_EQ(phases(), (P{{0, TouchPhase::kEnded}, {1, TouchPhase::kBegan}}));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(50, 50));
  Input::BeginFrame(kFrame);
  EXPECT_EQ(phases(), (P{{1, TouchPhase::kMoved}}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 2));
  Input::BeginFrame(kFrame);
  EXPECT_EQ(phases(), (P{{1, TouchPhase::kStationary}}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  // Losing the window lifts the finger as cancelled, and lets go of keys and buttons, even of those
  // pressed since the last frame.
  device.ReleaseAll();
  Input::BeginFrame(kFrame);
  EXPECT_EQ(phases(), (P{{1, TouchPhase::kCanceled}}));
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(phases().empty());
  device.Press(kKeyA);
  device.PressButton(0);
  device.ReleaseAll();
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(kKeyA));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(kKeyA));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(device.keysHeld.empty());
}

}  // namespace
}  // namespace fw
