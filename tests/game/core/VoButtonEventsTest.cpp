/*
 * Checks that a UI button passes on pointer events and repeats each click after a delay of 0.2 s.
 * Scripted touches go through the real input and UI systems, one frame of 1/30 s at a time, and
 * listeners note the time and pointer of what they hear. A touch phase takes effect only when a
 * frame runs, so each change of phase is followed by one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VoButtonEvents.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::PointerEventData;

class VoButtonEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    fw::GameObject* canvas = fw::GameObject::Create("Canvas");
    canvas->AddComponent<fw::Canvas>();
    button = fw::GameObject::Create("Button", canvas);
    button->AddComponent<fw::RectTransform>()->Place({0.5f, 0.5f}, {200, 100});
    button->AddComponent<fw::Image>();
    events = button->AddComponent<VoButtonEvents>();
    // Click and delayed click are logged apart, with game time and pointer id, so tests can
    // compare their spacing and order.
    events->HandlePointerClick.Add(&world, [this](const PointerEventData& e) {
      clicks.push_back(fw::Time::time());
      ids.push_back(e.pointerId);
    });
    events->HandlePointerClickDelay.Add(&world, [this](const PointerEventData& e) {
      delayed.push_back(fw::Time::time());
      delayedIds.push_back(e.pointerId);
    });
  }
  void TearDown() override {
    // Objects are destroyed while their world is still the current one.
    world.DestroyAll();
    fw::Input::Reset();
    fw::World::SetCurrent(nullptr);
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  void Run(float seconds) {
    // The added 0.5 rounds to the nearest whole frame: 0.1 s gives 3.5, cut to 3 frames.
    for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) Frame();
  }
  // Presses and releases in the middle of the screen, over the button. The click comes in the
  // second frame, and the touch is then removed so that later frames see no finger.
  void Tap(int id) {
    fw::Touch t;
    t.fingerId = id;
    t.position = {640, 360};
    t.phase = fw::TouchPhase::kBegan;
    fw::Input::scripted().touches = {t};
    Frame();
    fw::Input::scripted().touches[0].phase = fw::TouchPhase::kEnded;
    Frame();
    fw::Input::scripted().touches.clear();
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::GameObject* button = nullptr;
  VoButtonEvents* events = nullptr;
  std::vector<float> clicks, delayed;
  std::vector<int> ids, delayedIds;
};

TEST_F(VoButtonEventsTest, AClickIsRepeatedTwoTenthsOfASecondLater) {
  Tap(4);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(delayed.empty());
  // Five frames, about 0.167 s after the click, are still too early. The three frames of the next
  // run bring it to about 0.267 s, past the delay.
  Run(0.15f);
  EXPECT_TRUE(delayed.empty());
  Run(0.1f);
  ASSERT_EQ(delayed.size(), 1u);
  // The repeat can only fire on a frame, so it may come up to one frame off.
  EXPECT_NEAR(delayed[0] - clicks[0], 0.2f, 1.0f / 30.0f + 1e-4f);
  EXPECT_EQ(delayedIds[0], 4);  // the same pointer data
}

TEST_F(VoButtonEventsTest, EveryClickGetsItsOwnDelayedClick) {
  Tap(1);
  // This click comes two frames, about 0.067 s, after the first, so both delays are pending at
  // once and neither may replace the other.
  Tap(2);
  Run(0.5f);
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(delayedIds, (std::vector<int>{1, 2}));
}

TEST_F(VoButtonEventsTest, AScreenTornDownWithinTheDelayHearsNoDelayedClick) {
  Tap(1);
  // The click has been heard but its repeat is still pending. The listeners are registered under
  // the world, which outlives the button.
  fw::Destroy(button);
  Run(0.5f);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(delayed.empty());
}

TEST_F(VoButtonEventsTest, DownDragAndUpPassThroughWithThePointer) {
  std::vector<std::string> seen;
  events->HandlePointerDown.Add(
      &world, [&](const PointerEventData& e) { seen.push_back("down " + std::to_string(e.pointerId)); });
  events->HandlePointerDrag.Add(&world, [&](const PointerEventData& e) {
    seen.push_back("drag " + std::to_string(static_cast<int>(e.position.x)));
  });
  events->HandlePointerUp.Add(&world,
                              [&](const PointerEventData& e) { seen.push_back("up " + std::to_string(e.pointerId)); });
  fw::Touch t;
  t.fingerId = 9;
  t.position = {600, 360};
  t.phase = fw::TouchPhase::kBegan;
  fw::Input::scripted().touches = {t};
  Frame();
  fw::Input::scripted().touches[0].phase = fw::TouchPhase::kMoved;
  fw::Input::scripted().touches[0].position = {620, 360};
  Frame();
  fw::Input::scripted().touches[0].phase = fw::TouchPhase::kEnded;
  Frame();
  // Comparing the whole list also rules out repeated or extra events. The drag entry holds the new
  // x, 620, not the 600 where the touch began.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 9", "drag 620", "up 9"}));
}

}  // namespace
}  // namespace frostwake
