// Every screen's canvas, scene or panel, fits the device's safe area when it opens and again whenever
// the safe area changes size: a phone turned, a notch, a window resized.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/CanvasHelper.h"
#include "game/frontend/LeaderboardPanel.h"
#include "game/race/GamePause.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckAdPanel.h"
#include "game/services/LoomDeckIcon.h"
#include "game/services/ServiceToast.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class SafeAreaScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&ui);
    RegisterContent();
  }
  void TearDown() override {
    world.DestroyAll();
    LoomDeck::Reset();
    fw::SafeArea::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  // Every canvas up with a "Safe area" child has its helper and is fitted to the area (in pixels).
  void ExpectFitted(const fw::Rect& inArea) {
    const float w = static_cast<float>(fw::Screen::width()), h = static_cast<float>(fw::Screen::height());
    bool any = false;
    for (fw::Canvas* canvas : fw::Canvas::enabledCanvases()) {
      fw::GameObject* safe = canvas->gameObject()->FindChild("Safe area");
      if (!safe) continue;
      any = true;
      const std::string name = canvas->gameObject()->parent() ? canvas->gameObject()->parent()->name() : "";
      EXPECT_NE(canvas->GetComponent<CanvasHelper>(), nullptr) << name;
      const fw::RectTransform* rect = safe->GetComponent<fw::RectTransform>();
      EXPECT_NEAR(rect->anchorMin.x, inArea.x / w, 1e-5f) << name;
      EXPECT_NEAR(rect->anchorMin.y, inArea.y / h, 1e-5f) << name;
      EXPECT_NEAR(rect->anchorMax.x, inArea.xMax() / w, 1e-5f) << name;
      EXPECT_NEAR(rect->anchorMax.y, inArea.yMax() / h, 1e-5f) << name;
    }
    EXPECT_TRUE(any);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::UiSystem ui;
};

TEST_F(SafeAreaScreensTest, EveryScreensCanvasFollowsTheSafeArea) {
  auto scene = [this](const char* inName) {
    return [this, inName] { ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, inName)); };
  };
  auto panel = [](const char* inTemplate) {
    return [inTemplate] {
      const fw::Template* tpl = fw::Resources::Load(inTemplate);
      ASSERT_NE(tpl, nullptr) << inTemplate;
      fw::Resources::Instantiate(tpl);
    };
  };
  const struct {
    const char* screen;
    std::function<void()> open;
  } screens[] = {
      {"splash", scene(kFirstScene)},
      {"hub", scene(RaceSchedule::kHubScene)},
      {"pre-race", scene(RaceSchedule::kPreRaceScene)},
      {"results", scene(RaceSchedule::kResultsScene)},
      {"free race", scene(RaceSchedule::kFreeRaceScene)},
      {"race HUD", panel("Player/Hud")},
      {"pause", panel(GamePause::kPanelTemplate)},
      {"advert", panel(LoomDeckAdPanel::kTemplate)},
      {"leaderboard", panel(LeaderboardPanel::kTemplate)},
      {"toast", panel(ServiceToast::kTemplate)},
      {"service icon", panel(LoomDeckIcon::kTemplate)},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.screen);
    world.DestroyAll();
    // A phone held landscape, its notch on the left.
    fw::Screen::SetSize(2340, 1080);
    fw::SafeArea::Set(fw::Rect(117, 0, 2223, 1080));
    s.open();
    Frames(2);
    ExpectFitted(fw::SafeArea::rect());
    // Rounded corners top and bottom now: a new size, so every canvas fits again.
    fw::SafeArea::Set(fw::Rect(0, 60, 2340, 960));
    Frames(1);
    ExpectFitted(fw::SafeArea::rect());
    // A window resized, with no notch: the whole of it.
    fw::SafeArea::Reset();
    fw::Screen::SetSize(1600, 900);
    Frames(1);
    ExpectFitted(fw::Rect(0, 0, 1600, 900));
  }
}

}  // namespace
}  // namespace frostwake
