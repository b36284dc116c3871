/*
 * Poses and plays clips on a small object tree, then checks what moved, what was logged and which
 * events reached a receiver. The fixture makes the tree, an Animator on its root and one
 * two-second clip; the tests add states, call Play and step time with loop.Frame. Results are read
 * back from the arm's transform, CallLog or LogCapture. The last test needs no scene: it calls
 * EventsPassed with plain numbers to pin down which events a step takes at its two ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

namespace fw {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    // Create is given no world, so the current one must be set before the first object is made.
    World::SetCurrent(&world);
    GameObject* root = GameObject::Create("Ski");
    arm = GameObject::Create("Arm", GameObject::Create("Body", root));
    animator = root->AddComponent<Animator>();
    AnimationClip turn;
    turn.name = "Turn";
    turn.length = 2.0f;
    // The path starts below the animator's own object: Body/Arm, without Ski. The keys are given
    // as 1, 0, 0.5 on purpose, so posing must not depend on their order.
    turn.tracks.push_back({"Body/Arm",
                           true,
                           true,
                           {{1.0f, Vector3(0, 2, 0), Quaternion::Euler(0, 0, -40)},
                            {0.0f, Vector3(0, 0, 0), Quaternion::Euler(0, 0, 40)},
                            {0.5f, Vector3(0, 1, 0), Quaternion::identity()}}});
    // No object has this path. The state must still be added and still pose the arm.
    turn.tracks.push_back({"Missing/Part", false, true, {{0.0f, {}, Quaternion::identity()}}});
    animator->AddState(turn);
  }
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
  }
  World world;
  // Holds a reference to world, so world has to be declared first: members are built in this order
  // and destroyed in reverse.
  GameLoop loop{world};
  GameObject* arm = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PosesByNormalizedTimeBlendingNeighbouringKeys) {
  struct Case {
    float t;
    float y;
    float roll;
  };
  // At 0.25 the pose is halfway between the keys at 0 and 0.5, so y is 0.5 and roll is 20. Times
  // 1.5 and -1 lie outside the clip and hold the last and first key.
  for (const Case& c :
       {Case{0.0f, 0.0f, 40.0f}, Case{0.25f, 0.5f, 20.0f}, Case{0.5f, 1.0f, 0.0f}, Case{0.75f, 1.5f, -20.0f},
        Case{1.0f, 2.0f, -40.0f}, Case{1.5f, 2.0f, -40.0f}, Case{-1.0f, 0.0f, 40.0f}}) {
    SCOPED_TRACE(c.t);
    animator->Play("Turn", 0, c.t);
    // No frame has run: Play itself must pose the arm.
    EXPECT_NEAR(arm->transform().localPosition().y, c.y, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(arm->transform().localRotation(), Quaternion::Euler(0, 0, c.roll)), 0.0f, 0.05f);
  }
  EXPECT_EQ(animator->currentState(), "Turn");
}

TEST_F(AnimatorTest, PlaysAtItsSpeedOrStaysWhereItWasPosed) {
  // With speed 0 the thirty frames must leave the time at exactly 0.25.
  animator->speed = 0.0f;
  animator->Play("Turn", 0, 0.25f);
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f) << "scrubbed, never played";
  animator->speed = 1.0f;
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  // Thirty frames of 1/30 s add 1 s, half of the 2 s clip: 0.25 + 0.5 = 0.75. Summed float steps
  // need the tolerance.
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-3f) << "one second of a two-second clip";
  EXPECT_NEAR(arm->transform().localPosition().y, 1.5f, 1e-2f);

  LogCapture::Clear();
  // An unknown name is logged and the state that was playing stays current.
  animator->Play("Wave");
  EXPECT_TRUE(LogCapture::Contains("Animator: no state Wave"));
  EXPECT_EQ(animator->currentState(), "Turn");
}

// Writes down the calls it takes, as "name@time"; takes only names that start with "On".
class CallLog : public Component, public AnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  bool ReceiveAnimationEvent(const AnimationEvent& inEvent) override {
    // rfind from position 0 can match only at the start, so this is a prefix test. Returning false
    // leaves the call untaken, which the log test below needs.
    if (inEvent.function.rfind("On", 0) != 0) return false;
    // to_string writes six decimals; four characters keep two of them, so 0.5 becomes 0.50.
    calls.push_back(inEvent.function + "@" + std::to_string(inEvent.time).substr(0, 4));
    return true;
  }
};

AnimationEvent Call(float inTime, std::string inName) {
  AnimationEvent event;
  event.time = inTime;
  event.function = std::move(inName);
  return event;
}

TEST_F(AnimatorTest, EventsFireInOrderOnceEachTimeTheLoopPassesThem) {
  AnimationClip wave;
  wave.name = "Wave";
  wave.length = 2.0f;
  wave.loop = true;
  // Given out of order; the two at 0.5 keep theirs.
  wave.events = {Call(1.0f, "OnEnd"), Call(0.5f, "OnHalfA"), Call(0.0f, "OnStart"), Call(0.25f, "OnQuarter"),
                 Call(0.5f, "OnHalfB")};
  animator->AddState(wave);
  auto* log = animator->gameObject()->AddComponent<CallLog>();
  animator->Play("Wave");
  EXPECT_TRUE(log->calls.empty()) << "posing fires nothing";
  // 140 frames of a 2 s loop: two whole rounds and a third of one.
  for (int i = 0; i < 140; ++i) loop.Frame(1.0f / 30.0f);
  // Sorted by time, with the pair at 0.5 in the order given. OnEnd comes before the next round's
  // OnStart.
  const std::vector<std::string> round = {"OnStart@0.00", "OnQuarter@0.25", "OnHalfA@0.50", "OnHalfB@0.50",
                                          "OnEnd@1.00"};
  std::vector<std::string> expected = round;
  expected.insert(expected.end(), round.begin(), round.end());
  // 140 / 30 is about 4.67 s, or 2.33 rounds, so the third round has passed 0 and 0.25 but not
  // 0.5.
  expected.insert(expected.end(), {"OnStart@0.00", "OnQuarter@0.25"});
  EXPECT_EQ(log->calls, expected);
}

TEST_F(AnimatorTest, AClipThatStopsFiresItsLastEventOnceAndACallWithoutReceiverIsLogged) {
  AnimationClip once;
  once.name = "Once";
  once.length = 0.5f;
  once.events = {Call(1.0f, "OnDone"), Call(0.5f, "Missing")};
  animator->AddState(once);
  auto* log = animator->gameObject()->AddComponent<CallLog>();
  LogCapture::Clear();
  animator->Play("Once");
  // Sixty frames are 2 s, four times the clip's length, so an end event that repeated while the
  // clip stands still would show up here.
  for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"OnDone@1.00"}));
  EXPECT_TRUE(LogCapture::Contains("Animation event Missing on Ski has no receiver"));
  animator->speed = -1.0f;  // backwards play fires nothing
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(log->calls.size(), 1u);
}

TEST(AnimationEventsTest, TheStepTakesWhatItPasses) {
  const std::vector<AnimationEvent> events = {Call(0.0f, "a"), Call(0.5f, "b"), Call(1.0f, "c")};
  struct Case {
    float from, to;
    int wraps;
    std::string fired;
  };
  // An event at the start of a step fires and one at its end waits for the next step, except that
  // reaching 1.0 fires the event there. A step that starts at 1.0 does not fire it again. From 0.4
  // to 0.6 with two wraps gives bc, one whole abc, then ab.
  for (const Case& c :
       {Case{0.0f, 0.1f, 0, "a"}, Case{0.1f, 0.5f, 0, ""}, Case{0.1f, 0.6f, 0, "b"}, Case{0.6f, 1.0f, 0, "c"},
        Case{1.0f, 1.0f, 0, ""}, Case{0.9f, 1.3f, 0, "c"}, Case{1.0f, 1.3f, 0, ""}, Case{0.9f, 0.1f, 1, "ca"},
        Case{0.4f, 0.6f, 2, "bcabcab"}, Case{0.6f, 0.0f, 1, "c"}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " wraps " + std::to_string(c.wraps));
    std::string fired;
    for (const AnimationEvent& e : EventsPassed(events, c.from, c.to, 1.0f, c.wraps)) fired += e.function;
    EXPECT_EQ(fired, c.fired);
  }
  std::string stalled;
  // A hundred wraps would hold 99 whole loops, 300 calls in all. The result keeps the rest of the
  // first loop, eight whole ones and the start of the last: 27 calls.
  for (const AnimationEvent& e : EventsPassed(events, 0.5f, 0.5f, 1.0f, 100)) stalled += e.function;
  std::string eightLoops;
  for (int i = 0; i < 8; ++i) eightLoops += "abc";
  EXPECT_EQ(stalled, "bc" + eightLoops + "a") << "a stall replays a few whole loops, not every one";
}

}  // namespace
}  // namespace fw
