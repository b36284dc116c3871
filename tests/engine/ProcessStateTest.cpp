#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiFocus.h"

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

// Leaves a mark for each engine context dropped, as a layer above the engine puts its own statics back.
int gResets = 0;
const EngineContext::ResetHook kCountResets{[] { ++gResets; }};

struct Farewell : Component {
  static inline int sGone = 0;
  void OnDestroy() override { ++sGone; }
};

// A context made in a scope is a whole fresh engine while it lives; dropping it ends everything it
// held, and the engine before it comes back exactly as it was.
TEST(EngineContextTest, AContextMadeAndDroppedLeavesAFreshEngineAndNothingBehind) {
  ResetProcessState();
  Prefs::SetInt("Outer", 1);
  TimeControl::SetDeltaTime(0.25f);
  Screen::SetSize(640, 480);
  World outerWorld;
  World::SetCurrent(&outerWorld);
  const uint32_t startDraw = Random::NextUInt();
  const int resetsBefore = gResets;
  Farewell::sGone = 0;
  {
    EngineContext context;
    EXPECT_EQ(&EngineContext::Current(), &context);
    EXPECT_FALSE(Prefs::HasKey("Outer"));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(Random::NextUInt(), startDraw) << "a fresh engine draws the start sequence again";

    Prefs::SetInt("Inner", 2);
    Resources::AddTemplate("Test/Inner", [](GameObject&) {});
    SceneManager::Register("InnerScene", [] {});
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    Physics::IgnoreLayerCollision(3, 4);
    Input::scripted().SetAxis(-1.0f);
    Application::Quit();
    LogWarning("EngineContextTest: inner");
    // Made with no world running: held by the context itself, and ended with it.
    GameObject::Create("Loose")->AddComponent<Farewell>();
    ASSERT_NE(World::Current(), nullptr);
  }
  EXPECT_EQ(Farewell::sGone, 1);
  EXPECT_EQ(gResets, resetsBefore + 1);

  // The engine before: its own settings, world and time, none of the dropped one's.
  EXPECT_EQ(Prefs::GetInt("Outer", 0), 1);
  EXPECT_FALSE(Prefs::HasKey("Inner"));
  EXPECT_FALSE(Resources::Has("Test/Inner"));
  EXPECT_FALSE(SceneManager::IsRegistered("InnerScene"));
  EXPECT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(World::Current(), &outerWorld);
  EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_FALSE(Input::scripted().hasAxisOverride);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(LogCapture::Contains("EngineContextTest: inner"));

  // Renewing the process's context is the same fresh start, but the world in use goes on running.
  ResetProcessState();
  EXPECT_EQ(gResets, resetsBefore + 2);
  EXPECT_EQ(World::Current(), &outerWorld);
  EXPECT_FALSE(Prefs::HasKey("Outer"));
  EXPECT_EQ(Screen::width(), 1280);
  World::SetCurrent(nullptr);
}

// Each subsystem's state is its own and made when first asked for; a new context has none of them.
TEST(EngineContextTest, StatesAreMadeOnFirstUseAndBelongToOneContext) {
  ResetProcessState();
  EngineContext& outer = EngineContext::Current();
  UiFocus::Reset();
  ASSERT_NE(outer.uiFocus.get(), nullptr);
  EngineContext context;
  EXPECT_NE(context.serial(), outer.serial());
  EXPECT_EQ(context.uiFocus.get(), nullptr);
  EXPECT_EQ(context.prefs.get(), nullptr);
  Prefs::SetInt("Here", 1);
  EXPECT_NE(context.prefs.get(), nullptr);
  EXPECT_NE(context.prefs.get(), outer.prefs.get());
}

}  // namespace
