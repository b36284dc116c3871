/*
 * Checks when VoInputKey calls the handlers registered for a key's down, hold and up phases. The
 * fixture steps a real GameLoop with scripted key presses, and the tests read which handlers ran,
 * and in what order, from a log string. Several cases change the registrations between frames or
 * from inside a handler, to fix when an addition, a removal or a destroyed owner takes effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/VoInputKey.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

constexpr int kEscape = fw::kKeyEscape;
constexpr int kReturn = fw::kKeyReturn;

// A screen that records which of its handlers ran.
class Screen : public fw::Component {
 public:
  void OnA() { log += "a"; }
  void OnB() { log += "b"; }
  std::string log;
};

class VoInputKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    screen = fw::GameObject::Create("Screen")->AddComponent<Screen>();
    keys = VoInputKey::Instance();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::Input::Reset();
    fw::World::SetCurrent(nullptr);
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  // Takes two frames, so the phases fall apart: down and hold fire in the first, up in the second.
  void Tap(int key) {
    fw::Input::scripted().Press(key);
    Frame();
    fw::Input::scripted().Release(key);
    Frame();
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  Screen* screen = nullptr;
  VoInputKey* keys = nullptr;
};

TEST_F(VoInputKeyTest, InstanceIsMadeOnceOnANamedObject) {
  EXPECT_EQ(VoInputKey::Instance(), keys);
  EXPECT_EQ(keys->gameObject()->name(), "VoInputKey");
  // Destruction has to clear sInstance, otherwise Instance() would hand out a dangling pointer.
  // From here on keys itself is stale.
  fw::DestroyImmediate(keys->gameObject());
  EXPECT_EQ(VoInputKey::sInstance, nullptr);
  EXPECT_NE(VoInputKey::Instance(), nullptr);
}

TEST_F(VoInputKeyTest, EachPhaseFiresInItsFrameOnly) {
  std::string log;
  keys->AddEvent(kEscape, VoInputKey::kDown, VoInputKey::OnKey::Bind(screen, [&] { log += "D"; }));
  keys->AddEvent(kEscape, VoInputKey::kHold, VoInputKey::OnKey::Bind(screen, [&] { log += "H"; }));
  keys->AddEvent(kEscape, VoInputKey::kUp, VoInputKey::OnKey::Bind(screen, [&] { log += "U"; }));
  keys->AddEvent(kReturn, VoInputKey::kDown, VoInputKey::OnKey::Bind(screen, [&] { log += "R"; }));
  fw::Input::scripted().Press(kEscape);
  Frame();
  Frame();
  fw::Input::scripted().Release(kEscape);
  Frame();
  Frame();
  // Hold already fires in the press frame, after down, which gives DH; the second frame adds H,
  // the release frame U without another H, and the fourth nothing.
  EXPECT_EQ(log, "DHHU");
}

TEST_F(VoInputKeyTest, RemovingOneOfTwoIdenticalRegistrationsRemovesBoth) {
  keys->AddEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnA});
  keys->AddEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnA});
  keys->AddEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnB});
  keys->AddEvent(kEscape, VoInputKey::kUp, {screen, &Screen::OnA});  // other phase: stays
  keys->RemoveEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnA});
  EXPECT_TRUE(keys->isEventMarkedDead());
  Tap(kEscape);
  // The press frame runs OnB alone and the release frame runs OnA through its up registration,
  // hence b before a.
  EXPECT_EQ(screen->log, "ba");
  EXPECT_EQ(keys->events().size(), 2u);  // purged at the next dispatch
  EXPECT_FALSE(keys->isEventMarkedDead());
}

TEST_F(VoInputKeyTest, RemovedInsideTheDispatchNeverFiresThatFrame) {
  keys->AddEvent(kEscape, VoInputKey::kDown, VoInputKey::OnKey::Bind(screen, [this] {
                   keys->RemoveEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnB});
                 }));
  // Registered second, so the handler above runs first and takes this one off before its turn
  // comes; the entry must be skipped although the pass began with it in place.
  keys->AddEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnB});
  Tap(kEscape);
  EXPECT_EQ(screen->log, "");
}

TEST_F(VoInputKeyTest, RemoveAllInsideACallbackEndsThePass) {
  keys->AddEvent(kEscape, VoInputKey::kUp, {screen, &Screen::OnA});
  keys->AddEvent(kEscape, VoInputKey::kUp, VoInputKey::OnKey::Bind(screen, [this] { keys->RemoveAllEvents(); }));
  keys->AddEvent(kEscape, VoInputKey::kUp, {screen, &Screen::OnB});
  Tap(kEscape);
  EXPECT_EQ(screen->log, "a");
  EXPECT_TRUE(keys->events().empty());
}

TEST_F(VoInputKeyTest, HoldAddedByACallbackFiresInTheSamePass) {
  keys->AddEvent(kEscape, VoInputKey::kDown, VoInputKey::OnKey::Bind(screen, [this] {
                   // This grows the list while the pass is walking it, so the walk has to survive
                   // the growth and still reach the new entry.
                   keys->AddEvent(kEscape, VoInputKey::kHold, {screen, &Screen::OnA});
                 }));
  fw::Input::scripted().Press(kEscape);
  Frame();
  EXPECT_EQ(screen->log, "a");
  Frame();
  EXPECT_EQ(screen->log, "aa");
}

TEST_F(VoInputKeyTest, DifferentLambdasOfOneOwnerAreDifferentCallbacks) {
  std::string log;
  auto first = VoInputKey::OnKey::Bind(screen, [&] { log += "1"; });
  auto second = VoInputKey::OnKey::Bind(screen, [&] { log += "2"; });
  // Both share one owner, so equality must also tell the lambdas apart; otherwise the RemoveEvent
  // below would drop both and the log would stay empty.
  EXPECT_FALSE(first == second);
  keys->AddEvent(kReturn, VoInputKey::kDown, first);
  keys->AddEvent(kReturn, VoInputKey::kDown, second);
  keys->RemoveEvent(kReturn, VoInputKey::kDown, first);
  Tap(kReturn);
  EXPECT_EQ(log, "2");
}

TEST_F(VoInputKeyTest, ACallbackOfADestroyedScreenIsDropped) {
  keys->AddEvent(kEscape, VoInputKey::kDown, {screen, &Screen::OnA});
  fw::DestroyImmediate(screen->gameObject());
  screen = nullptr;
  Tap(kEscape);  // must not call into the destroyed screen (ASan would catch it)
  Frame();
  EXPECT_TRUE(keys->events().empty());
}

}  // namespace
}  // namespace frostwake
