/*
 * Plays the phone advert through from showing to completion, using scripted touches and keys and a
 * game loop stepped by hand. ShowAd asks LoomDeck for an advert and runs a frame, after which the
 * tests find its panel in the world and press its button. The press acts some frames later, so
 * tests call Run before reading the completion count. Platform, current world, input and scene
 * registry are shared by the whole process, so SetUp and TearDown must mirror each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/race/GamePause.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckAdPanel.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Input;

// The phones' advert as the player meets it before an early season race: one button over the whole
// screen, pressed by a click, a touch or Return, its completion delivered once, through the service's
// report on its own thread and the bridge's call list. (The desktop shows none.)
class HudAdvertPanelTest : public ::testing::Test {
 protected:
  // The world becomes current before Screen A loads, because the scene builders call
  // GameObject::Create without naming a world.
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    RegisterContent();
    fw::SceneManager::Register("Screen A", [] { fw::GameObject::Create("A"); });
    fw::SceneManager::Register("Screen B", [] { fw::GameObject::Create("B"); });
    fw::SceneManager::LoadSceneNow(world, "Screen A");
  }
  // Runs while the world member still exists, so the current-world pointer is cleared before it
  // could dangle.
  void TearDown() override {
    world.DestroyAll();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    Input::Reset();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  // Rounds to the nearest whole frame at 30 a second: 0.25 s gives 7.5 + 0.5, so 8 frames, and 0.5
  // s gives 15.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) Frame();
  }
  // The count is not reset here, so a test that shows two adverts sees the total of both.
  void ShowAd() {
    LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [this] { ++completions; });
    Frame();
  }
  // A panel whose object is no longer alive counts as absent, even if the search still returns it.
  fw::GameObject* Panel() {
    auto* panel = world.FindObjectOfType<LoomDeckAdPanel>();
    return panel && panel->gameObject()->IsAlive() ? panel->gameObject() : nullptr;
  }
  // Call only while an advert is up, since Panel() may return null.
  fw::GameObject* AdButton() { return Panel()->FindChild(LoomDeckAdPanel::kButtonPath); }
  // Began and ended each get a frame of their own, so the UI sees a whole tap. The list is cleared
  // only after the ended phase has been played.
  void TapAt(fw::Vector2 at) {
    fw::Touch t;
    t.fingerId = 3;
    t.position = at;
    t.phase = fw::TouchPhase::kBegan;
    Input::scripted().touches = {t};
    Frame();
    Input::scripted().touches[0].phase = fw::TouchPhase::kEnded;
    Frame();
    Input::scripted().touches.clear();
  }
  void TapKey(int key) {
    Input::scripted().Press(key);
    Frame();
    Input::scripted().Release(key);
    Frame();
  }

  // Must stay ahead of loop, which is constructed from it.
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  int completions = 0;
};

TEST_F(HudAdvertPanelTest, TheAdvertIsOneButtonOverTheScreenTenPixelsInAboveEveryOtherCanvas) {
  for (fw::Vector2 size : {fw::Vector2{1280, 720}, fw::Vector2{2340, 1080}}) {
    SCOPED_TRACE(size.x);
    fw::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    // Each pass shows a fresh advert, so the count starts again from zero.
    completions = 0;
    ShowAd();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->outlivesSceneLoads());
    EXPECT_EQ(Panel()->GetComponentsInChildren<fw::Button>().size(), 1u);
    auto* text = Panel()->FindChild(LoomDeckAdPanel::kTextPath)->GetComponent<fw::Text>();
    EXPECT_EQ(text->text, "LoomDeck Ad: {loomdeck:ad.startlevel}\n\n(click to complete)");
    const fw::Rect r = fw::UiPlacement(*AdButton()).rect;
    EXPECT_NEAR(r.x, 10.0f, 0.01f);
    EXPECT_NEAR(r.y, 10.0f, 0.01f);
    // Ten pixels go from either side: 1280 by 720 leaves a button of 1260 by 700.
    EXPECT_NEAR(r.width, size.x - 20.0f, 0.01f);
    EXPECT_NEAR(r.height, size.y - 20.0f, 0.01f);
    int order = Panel()->FindChild("Canvas")->GetComponent<fw::Canvas>()->sortingOrder;
    // Above the HUD and the race's pause panel.
    fw::GameObject* pause = fw::GameObject::Create("Pause");
    fw::GameObject* pausePanel = fw::Resources::Instantiate(fw::Resources::Load(GamePause::kPanelTemplate), pause);
    EXPECT_GT(order, pausePanel->FindChild("Canvas")->GetComponent<fw::Canvas>()->sortingOrder);
    fw::Destroy(pause);
    // Also ends this pass's advert, so the next size starts without one.
    TapAt(r.center());
    Run(0.25f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(HudAdvertPanelTest, AClickOnItCompletesOnceThroughTheServicesReport) {
  ShowAd();
  // Taken while the button exists, because the same spot is tapped again once the panel has gone.
  fw::Vector2 at = fw::UiPlacement(*AdButton()).rect.center();
  TapAt(at);
  EXPECT_EQ(completions, 0);  // the click is heard first
  Run(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(fw::LogCapture::Contains("LoomDeck: AdCompletionHandler.onCompleted()"));
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_EQ(Panel(), nullptr);
  TapAt(at);
  TapKey(fw::kKeyReturn);
  Run(0.25f);
  EXPECT_EQ(completions, 1);
}

TEST_F(HudAdvertPanelTest, AClickInTheFrameRoundItDoesNotCloseIt) {
  ShowAd();
  // At 1280 by 720 the button spans 10 to 1270 across and 10 to 710 in height, so each point
  // misses it by a few pixels.
  for (fw::Vector2 at : {fw::Vector2{4, 4}, fw::Vector2{1275, 360}, fw::Vector2{640, 716}}) TapAt(at);
  Run(0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(LoomDeck::isAdPending());
}

TEST_F(HudAdvertPanelTest, ReturnClosesItInWhateverSceneHasOpenedBehindIt) {
  ShowAd();
  // The change of scene shows after the next frame, unlike LoadSceneNow in SetUp.
  fw::SceneManager::LoadScene("Screen B");
  Frame();
  ASSERT_EQ(fw::SceneManager::activeSceneName(), "Screen B");
  ASSERT_NE(Panel(), nullptr);
  // Return presses the focused button, whose action follows the click sound.
  TapKey(fw::kKeyReturn);
  Run(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Panel(), nullptr);
  TapKey(fw::kKeyReturn);
  Run(0.25f);
  EXPECT_EQ(completions, 1);
}

TEST_F(HudAdvertPanelTest, TheAutopilotsDismissalTakesThePanelAwayToo) {
  ShowAd();
  fw::Vector2 at = fw::UiPlacement(*AdButton()).rect.center();
  TapAt(at);  // a click whose delayed action comes after the dismissal
  LoomDeck::DismissAd();
  Run(0.5f);
  // The click and the dismissal both end the same advert, yet only one completion may be counted.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Panel(), nullptr);
  // The next advert gets a panel of its own.
  ShowAd();
  ASSERT_NE(Panel(), nullptr);
  TapKey(fw::kKeyReturn);
  Run(0.25f);
  // One from the dismissed advert and one from this one.
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace frostwake
