// The skier's idle on the hub turntable, played from the shipped keyframe file.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/hub/HubTurntable.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/CanvasHelper.h"
#include "game/fx/VoAnimationListener.h"
#include "game/persistence/VoFile.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "game/vehicle/VoPhysicsJointAnimation.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Quaternion;

// Reads the keyframe file by itself, with no scene and no frames run, so a failure here points at
// the file or its parsing rather than at playback.
TEST(HubIdleTest, TheShippedFileTurnsTheSkierRoundOnceIn16Seconds) {
  testsupport::ResetEngineState();
  VoFile::SetAssetFolder(FROSTWAKE_SOURCE_DIR "/data");
  fw::World world;
  fw::World::SetCurrent(&world);
  const std::string text = VoFile::LoadTextFile(HubTurntable::kIdleDir, HubTurntable::kIdleFile);
  // LoadKeys is called on a component, so an object is made just to hold one. LoadEvents is static
  // and needs none.
  VoPhysicsJointAnimation* anim = fw::GameObject::Create("Idle")->AddComponent<VoPhysicsJointAnimation>();
  const auto keys = anim->LoadKeys(text);
  // Stops the test on a wrong count, because keys are read by index further down.
  ASSERT_EQ(keys.size(), 17u);
  // Each key carries one rotation for each control, in the controls' order, with the ski's own at
  // index 0.
  for (const auto& key : keys) ASSERT_EQ(key.mRotations.size(), std::size(HubTurntable::kIdleControls));
  EXPECT_FLOAT_EQ(keys.back().mT, 16.0f);
  // Its calls: the round's start, then each quarter by number.
  const auto calls = VoPhysicsJointAnimation::LoadEvents(text);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].function, "OnAnimationEvent");
  // Calls 1 to 3 carry their own index as the number and come 4 seconds apart, at 4, 8 and 12.
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(calls[static_cast<size_t>(q)].function, "OnAnimationEventInt");
    EXPECT_EQ(calls[static_cast<size_t>(q)].intValue, q);
    EXPECT_FLOAT_EQ(calls[static_cast<size_t>(q)].time, 4.0f * static_cast<float>(q));
  }
  // The ski itself: the hub's 215 degrees at the start, and the full turn back to it at the end.
  EXPECT_LT(Quaternion::Angle(keys.front().mRotations[0], Quaternion::Euler(0, 215, 0)), 0.01f);
  // A quarter of the turn on: 215 + 90 = 305.
  EXPECT_LT(Quaternion::Angle(keys[4].mRotations[0], Quaternion::Euler(0, 305, 0)), 0.01f);
  // Angle compares directions, so a full turn reads as 215 again, and the loop starts over without
  // a jump.
  EXPECT_LT(Quaternion::Angle(keys.back().mRotations[0], Quaternion::Euler(0, 215, 0)), 0.01f);
  // The world is a local, so the current pointer is cleared before it is destroyed.
  fw::World::SetCurrent(nullptr);
}

TEST(HubIdleTest, TheHubsSkierPlaysItsIdle) {
  testsupport::ResetEngineState();
  LoomDeck::Reset();
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::World::SetCurrent(&world);
  loop.AddSubsystem(&input);
  loop.AddSubsystem(&ui);
  RegisterContent();
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  fw::GameObject* ski = fw::GameObject::Find("/Ski");
  ASSERT_NE(ski, nullptr);
  auto* idle = ski->GetComponent<VoPhysicsJointAnimation>();
  ASSERT_NE(idle, nullptr);
  ASSERT_EQ(idle->mControls.size(), std::size(HubTurntable::kIdleControls));
  // A control is empty if its part was not found on the ski, and its rotation would then have
  // nothing to turn.
  for (const auto& control : idle->mControls) EXPECT_TRUE(control);
  EXPECT_EQ(idle->mKeys.size(), 17u);
  auto* listener = ski->GetComponent<VoAnimationListener>();
  ASSERT_NE(listener, nullptr);
  std::vector<std::string> heard;
  // Added before the first frame, or the round's opening call at time 0 would be missed. The
  // handlers hold the list by reference, and the world is emptied before the list goes.
  listener->HandleAnimEvent.Add([&] { heard.push_back("round"); });
  listener->HandleAnimEventInt.Add([&](int q) { heard.push_back("quarter " + std::to_string(q)); });

  // 60 frames are 2 seconds, an eighth of the 16-second turn: 360 / 8 = 45 degrees on from 215.
  for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"round"});
  EXPECT_NEAR(idle->mT, 2.0f, 1e-3f);
  EXPECT_LT(Quaternion::Angle(ski->transform().rotation(), Quaternion::Euler(0, 215 + 45, 0)), 0.01f);
  // The head moves of its own: it no longer faces where the ski does.
  fw::Transform* head = ski->transform().Find("Vis/Ski/Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_GT(Quaternion::Angle(head->rotation(), ski->transform().rotation()), 3.0f);
  // On round the loop to a second start: every call once, in order.
  for (int i = 0; i < 15 * 30; ++i) loop.Frame(1.0f / 30.0f);
  // 2 + 15 = 17 seconds have been played, one past the end: the quarters came at 4, 8 and 12 and
  // the second start at 16.
  EXPECT_EQ(heard, (std::vector<std::string>{"round", "quarter 1", "quarter 2", "quarter 3", "round"}));
  for (const auto& line : fw::LogCapture::Lines()) EXPECT_NE(line.level, fw::LogLevel::kError) << line.text;

  world.DestroyAll();
  fw::Input::Reset();
  CanvasHelper::ResetShared();
  fw::SceneManager::Clear();
  fw::World::SetCurrent(nullptr);
  fw::Prefs::Reset();
}

}  // namespace
}  // namespace frostwake
