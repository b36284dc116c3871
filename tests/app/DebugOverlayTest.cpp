// The debug overlay in a window over a race: F3 shows it over the picture with a row for every racer,
// the keys it takes move through it and switch its aids, and F3 again hides it and gives the keys back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DebugOverlay.h"
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/VehicleAI.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "game/services/VoNetwork.h"
#include "game/services/VoNetworkServer.h"
#include "support/EngineState.h"
#include "support/FreeUdpPort.h"
#include "support/RenderFixture.h"

namespace frostwake {
namespace {

constexpr int kWidth = 960, kHeight = 540;

class DebugOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    if (!render.Open(kWidth, kHeight, "Frostwake overlay test")) GTEST_SKIP() << render.whyNot();
    if (!fw::Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::World::SetCurrent(&world);
    for (fw::Subsystem* s : std::vector<fw::Subsystem*>{&input, &ui, &physics, &audio}) loop.AddSubsystem(s);
    overlay = std::make_unique<DebugOverlay>();
    loop.AddSubsystem(overlay.get());
    renderer = render.AttachTo(loop);
    RegisterContent();
    // Nobody here closes the tutorial's panels: the race starts without them.
    PlayerHudTutorial::sIsShowingPanels = false;
    RaceSchedule::LoadOneOffRace("Oval", 1, false);
    fw::SceneManager::PerformPendingLoad(world);
  }
  void TearDown() override {
    if (!render.isOpen()) return;
    fw::Input::Reset();
    loop.Shutdown();
    loop.RemoveSubsystem(overlay.get());
    render.Close();
    overlay.reset();
    PlayerHudTutorial::sIsShowingPanels = true;
    GameRace::ResetResult();
    GameRace::sLapCount = 0;
    LoomDeck::Reset();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
    testsupport::ResetEngineState();
  }

  // Frames that nobody looks at, then one drawn.
  fw::Texture2DPtr FramesThenPicture(int inFrames) {
    renderer->SetDrawing(false);
    for (int i = 0; i < inFrames; ++i) loop.Frame(1.0f / 30.0f);
    renderer->SetDrawing(true);
    return render.Frame();
  }
  // A key pressed and let go between two frames.
  void Tap(int inKey) {
    fw::Input::scripted().Press(inKey);
    loop.Frame(1.0f / 30.0f);
    fw::Input::scripted().Release(inKey);
    loop.Frame(1.0f / 30.0f);
  }
  // The mean brightness of a block of the picture (y up, as the screen's rectangles).
  static float Brightness(const fw::Texture2D& inPicture, fw::Rect inBlock) {
    float sum = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(inBlock.y); y < static_cast<int>(inBlock.yMax()); ++y)
      for (int x = static_cast<int>(inBlock.x); x < static_cast<int>(inBlock.xMax()); ++x, ++n) {
        const fw::Color c = inPicture.GetPixel(x, y);
        sum += (c.r + c.g + c.b) / 3.0f;
      }
    return n ? sum / static_cast<float>(n) : 0.0f;
  }

  testsupport::RenderFixture render;
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::PhysicsWorld physics;
  fw::AudioSystem audio;
  std::unique_ptr<DebugOverlay> overlay;
  fw::RenderSystem* renderer = nullptr;
};

TEST_F(DebugOverlayTest, F3ShowsTheRaceOverThePictureAndHidesItAgain) {
  const fw::Texture2DPtr hidden = FramesThenPicture(45);
  EXPECT_FALSE(overlay->isShown()) << "hidden at the start";
  EXPECT_TRUE(overlay->gui().quads().empty());

  Tap(DebugOverlay::kToggleKey);
  const fw::Texture2DPtr shown = FramesThenPicture(1);
  ASSERT_TRUE(overlay->isShown());
  const std::vector<fw::UiQuad>& quads = overlay->gui().quads();
  ASSERT_FALSE(quads.empty());
  const fw::Rect panel = quads.front().rect;
  EXPECT_GT(panel.height, 200.0f) << "a row for every racer";
  EXPECT_LE(panel.yMax(), static_cast<float>(kHeight));
  EXPECT_GE(panel.y, 0.0f) << "all of it on the screen";
  EXPECT_GT(std::count_if(quads.begin(), quads.end(), [](const fw::UiQuad& q) { return q.texture != nullptr; }), 100)
      << "its text is written";
  if (const char* keep = std::getenv("FROSTWAKE_KEEP_PICTURES")) shown->WritePNG(std::string(keep) + "/overlay.png");
  // Right of the columns, halfway down: the panel's dark backing over whatever the race shows there.
  const fw::Rect block(panel.xMax() - 40, panel.y + panel.height * 0.5f, 24, 24);
  EXPECT_LT(Brightness(*shown, block), 0.4f * Brightness(*hidden, block) + 0.08f);

  // Every racer has a row: running places are 1 to 10 once each, the pacing's goals are places too.
  const DebugRaceState& race = overlay->race();
  ASSERT_TRUE(race.inRace);
  ASSERT_EQ(race.racers.size(), 10u);
  std::vector<int> places;
  for (const DebugRaceState::Racer& r : race.racers) {
    places.push_back(r.place);
    if (r.index == 0)
      EXPECT_EQ(r.goalPlace, 0) << "the player has no pacing";
    else
      EXPECT_TRUE(r.goalPlace >= 1 && r.goalPlace <= 10) << r.goalPlace;
  }
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Its keys move through it and not through the race: Return flips the first switch (it has the focus).
  Tap(fw::kKeyReturn);
  EXPECT_TRUE(overlay->mIsAiLog);
  loop.Frame(1.0f / 30.0f);
  for (VehicleAI* ai : world.FindObjectsOfType<VehicleAI>()) EXPECT_TRUE(ai->mIsDebug);
  Tap(fw::kKeyTab);
  Tap(fw::kKeyTab);
  Tap(fw::kKeyRightArrow);
  EXPECT_EQ(overlay->mTextSize, 2) << "Tab twice to the text size, Right to the larger";

  Tap(DebugOverlay::kToggleKey);
  EXPECT_FALSE(overlay->isShown());
  EXPECT_TRUE(overlay->gui().quads().empty());
  fw::Input::scripted().Press(fw::kKeyReturn);
  loop.Frame(1.0f / 30.0f);
  EXPECT_TRUE(fw::Input::GetKeyDown(fw::kKeyReturn)) << "the keys are the game's again";
  fw::Input::scripted().Release(fw::kKeyReturn);
}

// Away from a race (no window needed): the overlay says so, and its two entries start the network
// test's server and client on the stored loopback port, making the test's hub when the run has none.
TEST(DebugOverlayNetworkTest, ItsEntriesStartTheServerAndTheClientThatMeetOnLoopback) {
  testsupport::ResetEngineState();
  const int port = testsupport::FreeUdpPort();
  fw::Prefs::SetInt(VoNetwork::kPortKey, port);
  {
    fw::World world;
    fw::World::SetCurrent(&world);
    fw::GameLoop loop{world};
    fw::InputSystem input;
    DebugOverlay overlay;
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&overlay);
    auto tap = [&](int inKey) {
      fw::Input::scripted().Press(inKey);
      loop.Frame(1.0f / 30.0f);
      fw::Input::scripted().Release(inKey);
      loop.Frame(1.0f / 30.0f);
    };
    tap(DebugOverlay::kToggleKey);
    ASSERT_TRUE(overlay.isShown());
    EXPECT_FALSE(overlay.race().inRace);
    ASSERT_EQ(VoNetwork::sInstance, nullptr);
    // The three switches, then the server's entry and the client's.
    for (int i = 0; i < 3; ++i) tap(fw::kKeyTab);
    tap(fw::kKeyReturn);
    ASSERT_NE(VoNetwork::sInstance, nullptr);
    EXPECT_TRUE(VoNetwork::sInstance->GetComponent<VoNetworkServer>()->mIsServerInitialized);
    tap(fw::kKeyTab);
    tap(fw::kKeyReturn);
    EXPECT_TRUE(
        fw::LogCapture::Contains("VoNetworkClient: connecting to 127.0.0.1:" + std::to_string(port) + ": started"));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fw::LogCapture::Contains("VoNetworkClient: Connected To Server") &&
           std::chrono::steady_clock::now() < giveUp)
      loop.Frame(1.0f / 30.0f);
    EXPECT_TRUE(fw::LogCapture::Contains("VoNetworkClient: Connected To Server"));
    loop.Shutdown();
    fw::World::SetCurrent(nullptr);
  }
  fw::Prefs::Reset();
  testsupport::ResetEngineState();
}

}  // namespace
}  // namespace frostwake
