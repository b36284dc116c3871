/*
 * Drives VoTween through a real game loop with fixed time steps and compares the exact series of
 * values its callbacks receive. AddTween makes the first call at once with the curve's start
 * value, then each frame advances the tween until it ends and is dropped. A tween is identified by
 * its listener and method together, which decides whether adding one starts a new tween or
 * restarts a running one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/VoTween.h"

namespace frostwake {
namespace {

// Stores values in call order. Two methods on one object give two distinct callbacks, so tests can
// tell them apart from a restart of the same one.
class Listener : public fw::Component {
 public:
  void OnValue(float v) { values.push_back(v); }
  void OnOther(float v) { others.push_back(v); }
  std::vector<float> values, others;
};

class VoTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::World::SetCurrent(&world);
    listener = fw::GameObject::Create("Listener")->AddComponent<Listener>();
  }
  void TearDown() override {
    // Destroying all objects also removes the one carrying the tween service, so no tween or
    // listener pointer reaches the next test. It has to happen while the world is still current.
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
  }
  // A step of 0.25 is exact in binary, so the summed times are exact too and the tests can compare
  // whole float vectors for equality.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) loop.Frame(dt);
  }
  // Must stay declared before loop, which is initialised from it; members are constructed in
  // declaration order.
  fw::World world;
  fw::GameLoop loop{world};
  Listener* listener = nullptr;
};

TEST_F(VoTweenTest, LinearTweenCallsEveryFrameAndEndsAtOne) {
  VoTween* tween = VoTween::Instance();
  EXPECT_EQ(tween->gameObject()->name(), "VoTween");
  tween->AddTween(VoTween::Type::kLinear, 1.0f, listener, &Listener::OnValue);
  EXPECT_EQ(listener->values, std::vector<float>{0.0f});
  // Four frames finish the one second tween; the two extra show that no call follows the final 1.
  Frames(6);
  EXPECT_EQ(listener->values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(tween->tweens().empty());
  EXPECT_FALSE(tween->enabled());  // idle until the next tween
}

TEST_F(VoTweenTest, AddingTheSameCallbackRestartsItWithoutTheFirstCall) {
  VoTween* tween = VoTween::Instance();
  tween->AddTween(VoTween::Type::kLinear, 1.0f, listener, &Listener::OnValue);
  tween->AddTween(VoTween::Type::kLinear, 1.0f, listener, &Listener::OnOther);  // a different callback
  Frames(2);
  // The value had reached 0.5. The restart sends no second 0, so the next frame gives 0.25 again,
  // while the OnOther tween runs on undisturbed.
  tween->AddTween(VoTween::Type::kLinear, 1.0f, listener, &Listener::OnValue);
  EXPECT_EQ(tween->tweens().size(), 2u);
  Frames(4);
  EXPECT_EQ(listener->values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(listener->others, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(VoTweenTest, CurvesEndWhereTheyShould) {
  VoTween* tween = VoTween::Instance();
  tween->AddTween(VoTween::Type::kBounceFlat, 0.5f, listener, &Listener::OnValue);
  tween->AddTween(VoTween::Type::kBounce, 0.5f, listener, &Listener::OnOther);
  Frames(3);
  EXPECT_FLOAT_EQ(listener->values.back(), 0.0f);
  EXPECT_FLOAT_EQ(listener->others.back(), 1.0f);
  // kBounceFlat is left out because it comes back to 0 at its end, as checked above.
  for (auto type : {VoTween::Type::kLinear, VoTween::Type::kHermite, VoTween::Type::kEaseIn, VoTween::Type::kEaseOut,
                    VoTween::Type::kBounce, VoTween::Type::kSmooth}) {
    // Starts outside the expected results, so an Evaluate that returned true without writing v
    // would fail.
    float v = -1.0f;
    ASSERT_TRUE(VoTween::Evaluate(type, 1.0f, v));
    EXPECT_NEAR(v, 1.0f, 1e-6f);
    ASSERT_TRUE(VoTween::Evaluate(type, 0.0f, v));
    EXPECT_NEAR(v, 0.0f, 1e-6f);
  }
}

TEST_F(VoTweenTest, RemoveUnknownTypesAndDeadOwners) {
  VoTween* tween = VoTween::Instance();
  tween->AddTween(static_cast<VoTween::Type>(42), 0.5f, listener, &Listener::OnValue);
  EXPECT_TRUE(listener->values.empty());  // no curve, no calls, but it runs out
  Frames(3);
  EXPECT_TRUE(tween->tweens().empty());

  tween->AddTween(VoTween::Type::kLinear, 1.0f, listener, &Listener::OnValue);
  // Removal is silent: the listener keeps only the 0 from AddTween and gets no closing 1.
  tween->RemoveTween(listener, &Listener::OnValue);
  Frames(2);
  EXPECT_EQ(listener->values, std::vector<float>{0.0f});

  // A zero duration is over at the next frame, at 1, rather than dividing by zero.
  tween->AddTween(VoTween::Type::kLinear, 0.0f, listener, &Listener::OnOther);
  Frames(1);
  EXPECT_EQ(listener->others, (std::vector<float>{0.0f, 1.0f}));

  // A callback whose object is gone is never called again.
  Listener* doomed = fw::GameObject::Create("Doomed")->AddComponent<Listener>();
  tween->AddTween(VoTween::Type::kLinear, 1.0f, doomed, &Listener::OnValue);
  // The tween still has a full second to run, so the service must notice the lost owner itself and
  // drop the entry without calling into it.
  fw::DestroyImmediate(doomed->gameObject());
  Frames(2);
  EXPECT_TRUE(tween->tweens().empty());
}

TEST_F(VoTweenTest, ServiceIsMadeAgainAfterItsObjectGoes) {
  VoTween* first = VoTween::Instance();
  fw::DestroyImmediate(first->gameObject());
  // Current only looks and gives null once the object is gone, whereas Instance creates a new
  // service when needed.
  EXPECT_EQ(VoTween::Current(), nullptr);
  VoTween* second = VoTween::Instance();
  ASSERT_NE(second, nullptr);
  second->AddTween(VoTween::Type::kLinear, 0.5f, listener, &Listener::OnValue);
  Frames(2);
  EXPECT_EQ(listener->values, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

}  // namespace
}  // namespace frostwake
