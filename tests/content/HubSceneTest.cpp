#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VoButtonEvents.h"
#include "game/frontend/CanvasHelper.h"
#include "game/frontend/HubSkiVis.h"
#include "game/fx/SkiMaterials.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

const std::vector<std::string> kHubWidgets = {"NextButton",      "OptionsButton",      "BodyButton",
                                              "MoreGamesButton", "LeaderboardButton",  "ShareButton",
                                              "Options",         "Options/CloseButton"};
const std::vector<std::string> kPhoneOptions = {"Touch/OnButton", "Touch/UpButton", "Touch/DownButton", "Touch/Value",
                                                "Tilt/OnButton",  "Tilt/UpButton",  "Tilt/DownButton",  "Tilt/Value"};
const std::vector<std::string> kDesktopOptions = {
    "Master/UpButton",       "Master/DownButton",     "Master/Value",
    "Music/UpButton",        "Music/DownButton",      "Music/Value",
    "Effects/UpButton",      "Effects/DownButton",    "Effects/Value",
    "Fullscreen/OnButton",   "Fullscreen/OffButton",  "FrameRate/RefreshButton",
    "FrameRate/SaverButton", "Difficulty/EasyButton", "Difficulty/NormalButton",
    "Difficulty/HardButton", "Analytics/OnButton",    "Analytics/OffButton",
    "Detail/HighButton",     "Detail/LowButton"};

class HubSceneTest : public ::testing::TestWithParam<fw::RuntimePlatform> {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    fw::Screen::SetSize(1280, 720);
    fw::Application::SetPlatform(GetParam());
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    RegisterContent();
    ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
    root = fw::GameObject::Find("/Hub");
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    world.DestroyAll();
    fw::Input::Reset();
    CanvasHelper::ResetShared();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::ResetQuit();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  fw::GameObject* Widget(const std::string& path) const {
    fw::Transform* t = root->transform().Find("Canvas/Safe area/" + path);
    return t ? t->gameObject() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  // A click on a widget's centre through the UI, as the mouse gives it.
  void Click(const std::string& path) {
    fw::Rect r = Widget(path)->GetComponent<fw::RectTransform>()->screenRect();
    fw::Input::scripted().pointer = r.center();
    fw::Input::scripted().pointerButtons[0] = true;
    Frames(1);
    fw::Input::scripted().pointerButtons[0] = false;
    Frames(1);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::GameObject* root = nullptr;
};

TEST_P(HubSceneTest, EveryWidgetIsWhereTheHubLooks) {
  const bool phone = GetParam() != fw::RuntimePlatform::kDesktop;
  for (const std::string& w : kHubWidgets) EXPECT_NE(Widget(w), nullptr) << w;
  for (const std::string& w : kPhoneOptions) EXPECT_EQ(Widget("Options/" + w) != nullptr, phone) << w;
  for (const std::string& w : kDesktopOptions) EXPECT_EQ(Widget("Options/" + w) != nullptr, !phone) << w;
  EXPECT_EQ(Widget("PaintLeftButton") != nullptr, !phone);
  Frames(2);
  for (const auto& line : fw::LogCapture::Lines()) EXPECT_NE(line.level, fw::LogLevel::kError) << line.text;
  // Every button a finger can hit.
  for (auto* button : root->GetComponentsInChildren<fw::Button>(true)) {
    const fw::RectTransform* rect = button->GetComponent<fw::RectTransform>();
    EXPECT_GE(rect->sizeDelta.y, 76.0f) << button->gameObject()->name();
  }
}

TEST_P(HubSceneTest, TheSkiWearsThePlayersPaint) {
  SkiMaterials::SetRacerBodyMat(0, "Orange");
  world.DestroyAll();
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  root = fw::GameObject::Find("/Hub");
  Frames(2);
  fw::GameObject* ski = fw::GameObject::Find("/Ski");
  ASSERT_NE(ski, nullptr);
  auto renderers = ski->GetComponentsInChildren<fw::MeshRenderer>(true);
  ASSERT_GT(renderers.size(), 5u);
  for (auto* r : renderers) EXPECT_EQ(r->sharedMaterial(), SkiMaterials::GetBodyMat(4)) << r->gameObject()->name();
  EXPECT_EQ(fw::GameObject::Find("/BodyGroup")->transform().childCount(), 10);
  EXPECT_FLOAT_EQ(fw::GameObject::Find("/BodyGroup")->transform().position().x, -10.0f);
}

TEST_P(HubSceneTest, OptionsOpenAndCloseByClicks) {
  Frames(20);  // the buttons have glided in
  Click("OptionsButton");
  Frames(8);
  EXPECT_TRUE(Widget("Options")->activeSelf());
  EXPECT_FALSE(Widget("NextButton")->activeSelf());
  EXPECT_FALSE(fw::GameObject::Find("/BodyGroup"));
  Click("Options/CloseButton");
  Frames(8);
  EXPECT_FALSE(Widget("Options")->activeSelf());
  EXPECT_TRUE(Widget("NextButton")->activeSelf());
  EXPECT_FALSE(Widget("ShareButton")->activeSelf());
  Click("NextButton");
  Frames(8);
  EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kPreRaceScene);
}

INSTANTIATE_TEST_SUITE_P(Platforms, HubSceneTest,
                         ::testing::Values(fw::RuntimePlatform::kDesktop, fw::RuntimePlatform::kAndroid));

}  // namespace
}  // namespace frostwake

namespace frostwake {
namespace {

TEST_P(HubSceneTest, DraggingTheRowMovesItUnderTheFingerAndLettingGoPicksThePaint) {
  Frames(2);
  fw::Rect r = Widget("BodyButton")->GetComponent<fw::RectTransform>()->screenRect();
  // 3 world units at the row's depth: the swatch one along, and a bit, to the left.
  const float pixelsPerUnit = 720.0f / (2.0f * 9.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  fw::Input::scripted().pointer = r.center();
  fw::Input::scripted().pointerButtons[0] = true;
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    fw::Input::scripted().pointer = r.center() - fw::Vector2(3.0f * pixelsPerUnit * i / 6.0f, 0.0f);
    Frames(1);
  }
  EXPECT_NEAR(fw::GameObject::Find("/BodyGroup")->transform().position().x, -3.0f, 0.05f);
  fw::Input::scripted().pointerButtons[0] = false;
  Frames(1);
  EXPECT_FLOAT_EQ(fw::GameObject::Find("/BodyGroup")->transform().position().x, -2.5f);
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(0), 1);
}

TEST_P(HubSceneTest, ReturnPressesNextAndEscapeQuits) {
  Frames(2);
  fw::Input::scripted().Press(fw::kKeyEscape);
  Frames(1);
  fw::Input::scripted().Release(fw::kKeyEscape);
  Frames(1);
  EXPECT_TRUE(fw::Application::quitRequested());
  fw::Application::ResetQuit();
  fw::Input::scripted().Press(fw::kKeyReturn);
  Frames(1);
  fw::Input::scripted().Release(fw::kKeyReturn);
  // The focus starts on Next; its action follows the click sound by 0.2 s.
  Frames(9);
  EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kPreRaceScene);
}

}  // namespace
}  // namespace frostwake
