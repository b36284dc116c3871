/*
 * Runs the joypad manager against scripted controller snapshots and checks the events and state
 * that come out. Each Frame call sets the snapshots, empties the event list and runs one loop
 * step, so events holds just what that step raised. The manager keeps its slots and previous
 * values between frames, so the steps within a test build on each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/GameControllers.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/LDJoypadManager.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using E = LDJoypadEventSource;

class LDJoypadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // An empty list means scripted with no controller attached, whereas the nullopt in TearDown
    // ends the scripting.
    fw::GameControllers::SetScripted(std::vector<fw::GameControllerSnapshot>{});
    manager = fw::GameObject::Create("LoomDeckSDK")->AddComponent<LDJoypadManager>();
    manager->RegisterJoypadCallback([this](const LDJoypadEvent& e) { events.push_back(e.source); }, "test");
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    fw::GameControllers::SetScripted(std::nullopt);
  }
  void Frame(std::vector<fw::GameControllerSnapshot> inPads, int inActive = -1) {
    fw::GameControllers::SetScripted(std::move(inPads), inActive);
    events.clear();
    loop.Frame(1.0f / 30.0f);
  }
  static fw::GameControllerSnapshot Pad(int inId) {
    fw::GameControllerSnapshot s;
    s.id = inId;
    s.attached = true;
    return s;
  }
  fw::World world;
  fw::GameLoop loop{world};
  LDJoypadManager* manager = nullptr;
  std::vector<E> events;
};

TEST_F(LDJoypadManagerTest, NoControllerReadsAsTheZeroDummy) {
  Frame({});
  // With nothing attached there is still one entry to read, so callers of joypad() need no check
  // for an empty list.
  EXPECT_EQ(manager->allJoypads().size(), 1u);
  EXPECT_FALSE(manager->joypad().connected);
  EXPECT_TRUE(events.empty());
}

TEST_F(LDJoypadManagerTest, PressesSticksAndADisconnectWithItsUpEvents) {
  fw::GameControllerSnapshot pad = Pad(7);
  Frame({pad}, 7);
  EXPECT_EQ(events, (std::vector<E>{E::Connected}));
  EXPECT_EQ(manager->joypad().device, 7);

  pad.a = true;
  pad.rightShoulder = true;
  pad.dpadUp = true;
  pad.leftY = 0.5f;  // SDL's down is positive: the state's up is
  Frame({pad}, 7);
  EXPECT_EQ(events, (std::vector<E>{E::ButtonADown, E::RightShoulderDown, E::DpadNorthDown, E::LeftThumbstick}));
  const LDJoypadState& s = manager->joypad();
  EXPECT_TRUE(s.buttonA);
  EXPECT_FLOAT_EQ(s.leftThumbStickY, -0.5f);
  // The difference is the previous value minus the present one: 0 - (-0.5) = 0.5. When the stick
  // falls back to zero on unplugging it is -0.5 - 0 = -0.5.
  EXPECT_FLOAT_EQ(s.leftThumbStickY.difference, 0.5f);
  EXPECT_FLOAT_EQ(s.dPadY, 1.0f);

  // Unplugged while pressed: disconnected, and every pressed button comes up in the same frame.
  pad.attached = false;
  // The snapshot still has its buttons pressed, so the up events follow from attached being false
  // alone.
  Frame({pad}, -1);
  EXPECT_EQ(events,
            (std::vector<E>{E::Disconnected, E::ButtonAUp, E::RightShoulderUp, E::DpadNorthUp, E::LeftThumbstick}));
  EXPECT_FALSE(manager->joypads[0].connected);
  EXPECT_FLOAT_EQ(manager->joypads[0].leftThumbStickY.difference, -0.5f);

  // Plugged in again under a new id: it takes the detached slot.
  Frame({Pad(9)}, 9);
  ASSERT_EQ(manager->joypads.size(), 1u);
  EXPECT_EQ(manager->joypads[0].device, 9);
  EXPECT_EQ(events, (std::vector<E>{E::Connected}));

  // A second controller gets a slot of its own; an unregistered handler hears nothing.
  manager->UnregisterJoypadCallback("test");
  // The name must be the one given at registration in SetUp, as it is the key to the handler.
  Frame({Pad(9), Pad(11)}, 11);
  ASSERT_EQ(manager->joypads.size(), 2u);
  EXPECT_EQ(manager->joypads[1].index, 1);
  EXPECT_EQ(manager->joypad().device, 11);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace frostwake
