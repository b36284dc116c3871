/*
 * Changes process-wide engine state in many places, resets it with a single call and checks that
 * each change is gone.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

using namespace fw;

namespace {

// Whatever one run leaves behind, the next starts as a fresh process would.
TEST(ProcessStateTest, OneCallPutsEveryProcessWideStateBack) {
  // Earlier tests in this process may have left state behind, so this first reset gives a known
  // start and makes firstDraw the first number a fresh generator yields.
  ResetProcessState();
  const uint32_t firstDraw = Random::NextUInt();

  Prefs::SetInt("Race", 4);
  Resources::AddTemplate("Test/Thing", [](GameObject&) {});
  SceneManager::Register("TestScene", [] {});
  TimeControl::SetDeltaTime(0.5f);
  Input::scripted().SetAxis(1.0f);
  Application::Quit();
  // Another seed and one extra draw move the generator away from its start, so the comparison with
  // firstDraw fails unless the reset seeds it again.
  Random::InitState(99);
  Random::NextUInt();
  LogWarning("ProcessStateTest: left behind");

  ResetProcessState();
  EXPECT_FALSE(Prefs::HasKey("Race"));
  EXPECT_EQ(Prefs::count(), 0u);
  EXPECT_FALSE(Resources::Has("Test/Thing"));
  EXPECT_FALSE(SceneManager::IsRegistered("TestScene"));
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FALSE(Input::scripted().hasAxisOverride);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Random::NextUInt(), firstDraw);
  EXPECT_FALSE(LogCapture::Contains("left behind"));
}

}  // namespace
