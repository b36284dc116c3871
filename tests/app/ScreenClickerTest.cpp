// The autopilot's hand on the screens: which button it presses, when, and through which pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenClicker.h"
#include "content/Content.h"
#include "content/RaceObject.h"
#include "content/ui/UiKit.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/core/VoButtonEvents.h"
#include "game/player/Player.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// Carries the clicker into the loop: as a component it gets one Step per frame, so its delays run
// on the same frame time as the buttons it presses.
class Hand : public fw::Component {
 public:
  ScreenClicker clicker;
  void Update() override { clicker.Step(); }
};

// Every click a button heard: which button, when, and through which pointer.
struct Click {
  std::string button;
  // Game time in seconds, moved on by the frames the test runs, so the delays measured from it
  // don't depend on how fast the machine is.
  double at;
  int pointerId;
};

// Plays small made-up menus through the real input and UI subsystems. A test builds a screen with
// Menu, lets game time pass with Seconds, then reads clicks for what the buttons heard and hand
// for the clicker's own counts.
class ScreenClickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
  }
  void TearDown() override {
    loop.Shutdown();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    testsupport::ResetEngineState();
    fw::World::SetCurrent(nullptr);
  }
  // A menu scene: its root named as the scene, a canvas, and the buttons at their paths.
  void Menu(const std::string& inScene, std::function<void(fw::GameObject& safeArea)> inBuild) {
    fw::SceneManager::Register(inScene, [this, inScene, inBuild] {
      fw::GameObject* root = fw::GameObject::Create(inScene);
      inBuild(*ui::AddCanvas(*root, 0));
      // Each build makes a new Hand, so presses() and advertsClosed() start from zero for every
      // menu loaded, even within one test.
      hand = fw::GameObject::Create("Hand")->AddComponent<Hand>();
    });
    fw::SceneManager::LoadSceneNow(world, inScene);
  }
  // Places a button by its offset from the middle of its parent. The listener keeps inName as a
  // bare pointer, so pass a literal or a string that outlives the button.
  fw::GameObject* Button(fw::GameObject& inParent, const char* inName, fw::Vector2 inAt) {
    fw::GameObject* b =
        ui::AddButton(inParent, inName, {0.5f, 0.5f}, {200, ui::kMinTarget}, inAt, ui::kActionColor, inName);
    // A screen moves on from a pressed button; here it only goes away.
    b->GetComponent<VoButtonEvents>()->HandlePointerClick.Add(&world, [this, b, inName](const fw::PointerEventData& e) {
      clicks.push_back({inName, fw::Time::timeAsDouble(), e.pointerId});
      // Without this the button would stay pressable and the clicker could press it again,
      // spoiling the counts the tests make.
      b->SetActive(false);
    });
    return b;
  }
  void Seconds(double s) {
    // Rounds to the nearest whole frame at 30 a second: 0.4 s gives 12 frames, 0.1 s gives 3.
    int frames = static_cast<int>(s * 30.0 + 0.5);
    for (int i = 0; i < frames; ++i) loop.Frame(1.0f / 30.0f);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  Hand* hand = nullptr;
  std::vector<Click> clicks;
};

TEST_F(ScreenClickerTest, PressesNextAfterAHumanDelayWithTheMouseOrAFinger) {
  for (fw::RuntimePlatform platform : {fw::RuntimePlatform::kDesktop, fw::RuntimePlatform::kAndroid}) {
    SCOPED_TRACE(static_cast<int>(platform));
    clicks.clear();
    fw::Application::SetPlatform(platform);
    Menu("Hub", [this](fw::GameObject& safe) {
      Button(safe, "NextButton", {0, -200});
      Button(safe, "OptionsButton", {300, -200});
      Button(safe, "ShareButton", {-300, -200});
    });
    const double shown = fw::Time::timeAsDouble();
    Seconds(1.0);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].button, "NextButton");
    // Seen, a reaction of 0.3 to 0.6 s, then down, held a frame, up.
    EXPECT_GE(clicks[0].at - shown, ScreenClicker::kMinReaction);
    // The 0.2 s on top is six frames, room for rounding to whole frames and for the press and
    // release themselves.
    EXPECT_LE(clicks[0].at - shown, ScreenClicker::kMaxReaction + 0.2);
    EXPECT_EQ(clicks[0].pointerId,
              platform == fw::RuntimePlatform::kDesktop ? fw::PointerEventData::kMouseId : ScreenClicker::kFingerId);
    // Scripted input is shared by both passes of the loop, so a button or finger left down here
    // would carry over into the next platform's run.
    EXPECT_FALSE(fw::Input::scripted().pointerButtons[0]);
    EXPECT_TRUE(fw::Input::scripted().touches.empty());
  }
}

TEST_F(ScreenClickerTest, WaitsForAButtonThatIsDimmedOrCovered) {
  fw::GameObject* next = nullptr;
  fw::GameObject* cover = nullptr;
  Menu("PreRace", [&](fw::GameObject& safe) {
    next = Button(safe, "NextButton", {0, 0});
    next->GetComponent<fw::Button>()->SetInteractable(false);
    // Made after the button under the same parent, stretched over the whole area and given its own
    // click handler, so it takes the pointer first. It starts inactive so that the first wait
    // tests dimming alone.
    cover = fw::GameObject::Create("Cover", &safe);
    cover->AddComponent<fw::RectTransform>()->Stretch();
    cover->AddComponent<fw::Image>();
    cover->AddComponent<VoButtonEvents>();
    cover->SetActive(false);
  });
  Seconds(2.0);
  EXPECT_TRUE(clicks.empty());
  // Usable, but something drawn over it takes the pointer.
  next->GetComponent<fw::Button>()->SetInteractable(true);
  // Switched on before another frame runs, so there is no frame in which the button is both usable
  // and uncovered.
  cover->SetActive(true);
  Seconds(2.0);
  EXPECT_TRUE(clicks.empty());
  cover->SetActive(false);
  Seconds(1.0);
  ASSERT_EQ(clicks.size(), 1u);
  // Clicks alone would not show a press wasted on the cover, as the cover records nothing; the
  // clicker's own count does.
  EXPECT_EQ(hand->clicker.presses(), 1);
}

TEST_F(ScreenClickerTest, ResultsGoOnPanelByPanelAndNeverReRace) {
  Menu("Results", [this](fw::GameObject& safe) {
    fw::GameObject* race = fw::GameObject::Create("Race", &safe);
    race->AddComponent<fw::RectTransform>()->Stretch();
    fw::GameObject* board = fw::GameObject::Create("Leaderboard", &safe);
    board->AddComponent<fw::RectTransform>()->Stretch();
    board->SetActive(false);
    Button(*race, "ReRaceButton", {0, 0});
    // A second listener beside the one Button adds: the first records the click, this one swaps
    // the panels. Both panels name their button NextButton, so the clicker has to find the one now
    // showing.
    Button(*race, "NextButton", {0, -150})
        ->GetComponent<VoButtonEvents>()
        ->HandlePointerClick.Add(&world, [race, board](const fw::PointerEventData&) {
          race->SetActive(false);
          board->SetActive(true);
        });
    Button(*board, "NextButton", {0, -250});
  });
  Seconds(3.0);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].button, "NextButton");
  EXPECT_EQ(clicks[1].button, "NextButton");
  // The second panel gets a reaction time of its own, instead of being pressed the moment it
  // appears.
  EXPECT_GT(clicks[1].at - clicks[0].at, ScreenClicker::kMinReaction);
  for (const Click& c : clicks) EXPECT_NE(c.button, "ReRaceButton");
}

TEST_F(ScreenClickerTest, AMenuCardWithoutButtonsGetsReturn) {
  int returns = 0;
  Menu("Hub", [](fw::GameObject&) {});
  struct Ear : fw::Component {
    int* count = nullptr;
    // Counts releases, so a tap counts only once it is complete.
    void Update() override {
      if (fw::Input::GetKeyUp(fw::kKeyReturn)) ++*count;
    }
  };
  fw::GameObject::Create("Ear")->AddComponent<Ear>()->count = &returns;
  // One tap within the longest reaction; the card stays, so another follows later.
  Seconds(ScreenClicker::kMaxReaction + 0.15);
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(fw::Input::GetKey(fw::kKeyReturn));
}

TEST_F(ScreenClickerTest, ClosesTheAdvertByItsPanelButtonOrElseByTheAdvertItself) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);  // the desktop shows none
  for (bool withPanel : {false, true}) {
    SCOPED_TRACE(withPanel);
    clicks.clear();
    LoomDeck::Reset();
    Menu("PreRace", [&](fw::GameObject& safe) { Button(safe, "NextButton", {0, -200}); });
    int completions = 0;
    // Three frames, less than the shortest reaction, so the advert is up before NextButton can be
    // pressed.
    Seconds(0.1);
    LoomDeck::ShowAd(RaceSchedule::kAdTag, [&] { ++completions; });
    if (withPanel) {
      // A panel over the screen as the service would draw it: the advert's text and a close button.
      fw::GameObject* root = fw::GameObject::Create("Advert");
      // Sorted at 100 against the menu's 0, so the panel lies above NextButton.
      fw::GameObject* safe = ui::AddCanvas(*root, 100);
      ui::AddText(*safe, "Label", {0.5f, 0.5f}, {800, 100}, {0, 100}, 30, false, fw::TextAnchor::kMiddleCenter,
                  LoomDeck::adLabel());
      Button(*safe, "CloseButton", {0, -200})
          ->GetComponent<VoButtonEvents>()
          ->HandlePointerClick.Add(&world, [root](const fw::PointerEventData&) {
            LoomDeck::DismissAd();
            root->SetActive(false);
          });
    }
    Seconds(0.9);
    EXPECT_TRUE(LoomDeck::isAdPending());  // read first
    // Together with the wait before it, this puts the closing between 0.9 and 1.3 s after the
    // advert was shown.
    Seconds(0.4);
    EXPECT_FALSE(LoomDeck::isAdPending());
    EXPECT_EQ(completions, 1);
    Seconds(1.0);
    ASSERT_FALSE(clicks.empty());
    // Closing the advert directly clicks no button, so the first click heard without a panel is
    // already the menu's own.
    EXPECT_EQ(clicks[0].button, withPanel ? "CloseButton" : "NextButton");
    // Only adverts closed directly are counted; CloseButton is pressed like any other button.
    EXPECT_EQ(hand->clicker.advertsClosed(), withPanel ? 0 : 1);
  }
}

TEST(ScreenClickerRaceTest, TapsThroughTheFirstRacePanelsSoTheCountdownStarts) {
  testsupport::ResetEngineState();
  fw::Screen::SetSize(1280, 720);
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  fw::InputSystem input;
  fw::UiSystem ui;
  loop.AddSubsystem(&input);
  loop.AddSubsystem(&ui);
  RegisterContent();
  GameRace::sLapCount = 2;
  // With neither tutorial marked as shown, both panels come up and hold back the countdown.
  RaceSchedule::SetIsTutorialGateShown(false);
  RaceSchedule::SetIsTutorialRaceShown(false);

  Game* game = BuildRaceObject()->GetComponent<Game>();
  int countdowns = 0;
  // Stays negative if the countdown never starts, so the lower bound below fails too.
  double startedAt = -1;
  game->HandleStartCountdown.Add(&world, [&] {
    ++countdowns;
    startedAt = fw::Time::timeAsDouble();
  });
  Hand* hand = fw::GameObject::Create("Hand")->AddComponent<Hand>();
  fw::GameObject* racer = fw::GameObject::Create("Racer");
  racer->AddComponent<Vehicle>();
  racer->AddComponent<Player>();
  // Five seconds, well past the latest start allowed below, so a second countdown would have time
  // to show up.
  for (int i = 0; i < 150; ++i) loop.Frame(1.0f / 30.0f);

  EXPECT_EQ(countdowns, 1);
  EXPECT_EQ(hand->clicker.presses(), 2);  // controls, then gate
  // Each panel is read for a second before its press; each press acts 0.2 seconds later.
  EXPECT_GT(startedAt, 2.0 * ScreenClicker::kReadTime + 0.4);
  // With a read time of 1 s the start must fall between 2.4 and 3.0 s: two reads and two 0.2 s
  // press delays, then up to 0.6 s for reactions and frames.
  EXPECT_LT(startedAt, 2.0 * ScreenClicker::kReadTime + 1.0);
  EXPECT_FALSE(fw::Input::scripted().pointerButtons[0]);

  // Objects go while the subsystems and the counters captured by the countdown listener still
  // exist. The lap count is static and would otherwise outlive this test.
  world.DestroyAll();
  GameRace::sLapCount = 0;
  testsupport::ResetEngineState();
  fw::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace frostwake
