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

// The phones' advert as the player meets it before an early season race: drawn over everything,
// closed by a click, a touch or Return, its completion delivered once. (The desktop shows none.)
class HudAdvertPanelTest : public ::testing::Test {
 protected:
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
  void TearDown() override {
    world.DestroyAll();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    Input::Reset();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) Frame();
  }
  void ShowAd() {
    LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [this] { ++completions; });
    Frame();
  }
  fw::GameObject* Panel() { return static_cast<LoomDeck::PlatformEditor*>(LoomDeck::current())->adPanel(); }
  fw::GameObject* CloseButton() { return Panel()->FindChild(LoomDeckAdPanel::kCloseButtonPath); }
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

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  int completions = 0;
};

TEST_F(HudAdvertPanelTest, ThePanelShowsTheAdvertsLineOverEveryOtherCanvas) {
  ShowAd();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->outlivesSceneLoads());
  auto* text = Panel()->FindChild(LoomDeckAdPanel::kTextPath)->GetComponent<fw::Text>();
  EXPECT_EQ(text->text, "LoomDeck Ad: {loomdeck:ad.startlevel}");
  EXPECT_EQ(CloseButton()->FindChild("Text")->GetComponent<fw::Text>()->text, "Close");
  int order = Panel()->FindChild("Canvas")->GetComponent<fw::Canvas>()->sortingOrder;
  // Above the HUD and the race's pause panel.
  fw::GameObject* pause = fw::GameObject::Create("Pause");
  fw::GameObject* pausePanel = fw::Resources::Instantiate(fw::Resources::Load(GamePause::kPanelTemplate), pause);
  EXPECT_GT(order, pausePanel->FindChild("Canvas")->GetComponent<fw::Canvas>()->sortingOrder);
}

TEST_F(HudAdvertPanelTest, AClickOnCloseCompletesOnceAndTakesThePanelAway) {
  ShowAd();
  fw::Vector2 at = fw::UiPlacement(*CloseButton()).rect.center();
  TapAt(at);
  EXPECT_EQ(completions, 0);  // the click is heard first
  Run(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(LoomDeck::isAdPending());
  EXPECT_EQ(Panel(), nullptr);
  TapAt(at);
  TapKey(fw::kKeyReturn);
  Run(0.25f);
  EXPECT_EQ(completions, 1);
}

TEST_F(HudAdvertPanelTest, AClickAnywhereElseDoesNotCloseIt) {
  ShowAd();
  TapAt({100, 600});
  Run(0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(LoomDeck::isAdPending());
}

TEST_F(HudAdvertPanelTest, ReturnClosesItInWhateverSceneHasOpenedBehindIt) {
  ShowAd();
  fw::SceneManager::LoadScene("Screen B");
  Frame();
  ASSERT_EQ(fw::SceneManager::activeSceneName(), "Screen B");
  ASSERT_NE(Panel(), nullptr);
  // Return presses the focused Close button, whose action follows the click sound.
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
  fw::Vector2 at = fw::UiPlacement(*CloseButton()).rect.center();
  TapAt(at);  // a click whose delayed action comes after the dismissal
  LoomDeck::DismissAd();
  EXPECT_EQ(completions, 1);
  Run(0.5f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Panel(), nullptr);
  // The next advert gets a panel of its own.
  ShowAd();
  ASSERT_NE(Panel(), nullptr);
  TapKey(fw::kKeyReturn);
  Run(0.25f);
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace frostwake
