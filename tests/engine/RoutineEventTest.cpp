#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

using namespace fw;

namespace {

class Timer : public Component {
 public:
  std::vector<int64_t> frames;
  Routine WaitOnce(float seconds) {
    co_await Wait(seconds);
    frames.push_back(Time::frameCount());
  }
  // The negative markers cannot be mistaken for frame numbers: -1 is written before the inner
  // routine starts, -2 after it has ended.
  Routine Outer() {
    frames.push_back(-1);
    co_await WaitOnce(0.1f);
    frames.push_back(-2);
  }
};

class Listener : public Component {
 public:
  void OnValue(int v) { got.push_back(v); }
  std::vector<int> got;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
  }
  void TearDown() override { World::SetCurrent(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  World world;
  // Must stay below world, since members are built in order and the loop takes a reference to it.
  GameLoop loop{world};
};

}  // namespace

TEST_F(RoutineTest, WaitResumesInTheFirstFrameAtOrPastItsTime) {
  Timer* t = GameObject::Create("T")->AddComponent<Timer>();
  t->StartRoutine(t->WaitOnce(1.0f));  // started at time 0
  Frames(40);
  ASSERT_EQ(t->frames.size(), 1u);
  EXPECT_EQ(t->frames[0], 30);  // 30 frames of 1/30 s make one second exactly
}

TEST_F(RoutineTest, ZeroWaitStillWaitsForTheNextFrame) {
  Timer* t = GameObject::Create("T")->AddComponent<Timer>();
  Frames(1);
  t->StartRoutine(t->WaitOnce(0.0f));
  EXPECT_TRUE(t->frames.empty());
  Frames(1);
  // One frame had already run, so the next one is number 2.
  EXPECT_EQ(t->frames, (std::vector<int64_t>{2}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndInsideTheCaller) {
  Timer* t = GameObject::Create("T")->AddComponent<Timer>();
  t->StartRoutine(t->Outer());
  EXPECT_EQ(t->frames, (std::vector<int64_t>{-1}));  // runs at once up to the first wait
  Frames(5);
  // 0.1 s is three frames of 1/30 s, so the inner routine resumes in frame 3 and the outer one
  // goes on after it.
  EXPECT_EQ(t->frames, (std::vector<int64_t>{-1, 3, -2}));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerOrWhenSwitchedOff) {
  GameObject* g = GameObject::Create("T");
  Timer* t = g->AddComponent<Timer>();
  t->StartRoutine(t->WaitOnce(0.5f));
  g->SetActive(false);
  // The wait needs 15 frames, so 30 would be more than enough had the routine survived.
  Frames(30);
  g->SetActive(true);  // switching on again does not bring routines back
  Frames(30);
  EXPECT_TRUE(t->frames.empty());

  t->StartRoutine(t->WaitOnce(0.5f));
  Destroy(g);
  Frames(30);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, EventCallsInSubscriptionOrderOverASnapshot) {
  Event<int> e;
  std::vector<std::string> calls;
  Listener* l = GameObject::Create("L")->AddComponent<Listener>();
  e.Add(l, &Listener::OnValue);
  // This handler changes the list while it is being raised. The snapshot keeps the new entry out
  // of the running raise.
  e.Add([&](int v) {
    calls.push_back("second " + std::to_string(v));
    e.Add([&](int) { calls.push_back("added during raise"); });
    e.Remove(l, &Listener::OnValue);
  });
  e.Raise(7);
  EXPECT_EQ(l->got, (std::vector<int>{7}));
  EXPECT_EQ(calls, (std::vector<std::string>{"second 7"}));
  e.Raise(8);  // the listener is gone; the one added last time is called now
  EXPECT_EQ(l->got, (std::vector<int>{7}));
  // Raising 8 adds another entry, but that one has to wait again, so the last call comes from the
  // entry added during the first raise.
  EXPECT_EQ(calls.back(), "added during raise");
}

TEST_F(RoutineTest, SameOwnerAndMemberAreOneSubscriptionForRemove) {
  Event<int> e;
  Listener* l = GameObject::Create("L")->AddComponent<Listener>();
  e.Add(l, &Listener::OnValue);
  e.Add(l, &Listener::OnValue);
  // Adding twice makes two entries, and each Remove takes off one: the next raise still reaches
  // the listener once, and a third Remove finds nothing.
  EXPECT_TRUE(e.Remove(l, &Listener::OnValue));
  e.Raise(1);
  EXPECT_EQ(l->got.size(), 1u);
  EXPECT_TRUE(e.Remove(l, &Listener::OnValue));
  EXPECT_FALSE(e.Remove(l, &Listener::OnValue));
  e.Raise(2);
  EXPECT_EQ(l->got.size(), 1u);
  Event<> none;
  none.Raise();  // nothing subscribed, nothing happens
}

TEST_F(RoutineTest, DestroyedSubscriberIsSkippedAndPruned) {
  Event<int> e;
  GameObject* g = GameObject::Create("L");
  Listener* l = g->AddComponent<Listener>();
  e.Add(l, &Listener::OnValue);
  int lambdaCalls = 0;
  // The lambda does not use its owner, yet it is dropped together with it.
  e.Add(l, [&](int) { ++lambdaCalls; });
  DestroyImmediate(g);
  e.Raise(3);  // would be a use after free if called
  EXPECT_EQ(lambdaCalls, 0);
  EXPECT_EQ(e.count(), 0u);
}

TEST_F(RoutineTest, RaiseKeepsItsSnapshotWhileTheListChangesInsideIt) {
  // Twelve subscribers; the third adds one, removes the fifth and raises again inside the raise. This
  // raise still calls the fifth and not the new one; the inner raise already sees the changed list.
  Event<int> e;
  std::vector<std::string> calls;
  std::vector<Listener*> owners;
  for (int i = 0; i < 12; ++i) owners.push_back(GameObject::Create("L")->AddComponent<Listener>());
  for (int i = 0; i < 12; ++i) {
    e.Add(owners[i], [&, i](int v) {
      calls.push_back(std::to_string(i) + ":" + std::to_string(v));
      if (i == 2 && v == 1) {
        e.Add([&](int w) { calls.push_back("new:" + std::to_string(w)); });
        e.RemoveAll(owners[4]);
        e.Raise(2);
      }
    });
  }
  e.Raise(1);
  std::vector<std::string> want = {"0:1", "1:1", "2:1"};
  for (int i = 0; i < 12; ++i)
    if (i != 4) want.push_back(std::to_string(i) + ":2");
  want.push_back("new:2");
  for (int i = 3; i < 12; ++i) want.push_back(std::to_string(i) + ":1");
  EXPECT_EQ(calls, want);
  EXPECT_EQ(e.count(), 12u);
  // Destroyed owners are skipped at once and pruned; clearing inside a raise ends the list, not this raise.
  calls.clear();
  DestroyImmediate(owners[0]->gameObject());
  e.Add([&](int) { e.Clear(); });
  e.Raise(3);
  EXPECT_EQ(calls.size(), 11u);  // ten listeners left and the one added inside the first raise
  EXPECT_EQ(e.count(), 0u);
  e.Raise(4);
  EXPECT_EQ(calls.size(), 11u);
}

TEST_F(RoutineTest, RequestKeepsPresetWithoutSubscribersAndLetsEachOverwrite) {
  Request<float> r;
  float v = 5;
  r.Ask(v);
  EXPECT_EQ(v, 5);
  r.Add([](float& x) { x += 1; });
  r.Add([](float& x) { x *= 2; });
  r.Ask(v);
  // Handlers run in the order they were added: (5 + 1) * 2 = 12, where the reverse order would
  // give 11.
  EXPECT_EQ(v, 12);
}
