/*
 * Plays key taps, panel clicks, focus changes and scene loads against a race scene and checks when
 * it pauses, resumes, restarts or quits. SetUp registers the scenes "Oval" and "Hub"; loading
 * "Oval" builds the race and points the fixture's members at its new components. Tests therefore
 * call LoadRace before they touch pause, reset or steps. Pausing shows in three places that must
 * agree: the component, the static GamePause::IsPaused and the time scale, which is shared by the
 * whole program.
 */
#include <gtest/gtest.h>

#include <string>

#include "RaceFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/core/Game.h"
#include "game/core/KeyBindings.h"
#include "game/core/VoButtonEvents.h"
#include "game/fx/VoSoundMusic.h"
#include "game/race/GamePause.h"
#include "game/race/GameQuit.h"
#include "game/race/GameReset.h"

namespace frostwake {
namespace {

// A physics step counter on the race object: it stops with game time.
class StepCounter : public fw::Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

// The track scene "Oval" and the hub as registered scenes, with the race object's key handlers and a
// bare pause panel of four buttons.
class GamePauseTest : public testing::RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    fw::Input::Reset();
    loop.AddSubsystem(&input);
    fw::Resources::AddTemplate(GamePause::kPanelTemplate, [](fw::GameObject& root) {
      fw::GameObject* safe = fw::GameObject::Create("Safe area", fw::GameObject::Create("Canvas", &root));
      fw::GameObject* panel = fw::GameObject::Create("PausePanel", safe);
      for (const char* name : {"ResumeButton", "RestartButton", "HubButton", "QuitButton"})
        fw::GameObject::Create(name, panel)->AddComponent<VoButtonEvents>();
    });
    // Runs at every load, so after a restart reset, pause and steps refer to the new race and not
    // to the destroyed one. The counter tells a restart (2) from the first load (1).
    fw::SceneManager::Register("Oval", [this] {
      ++ovalLoads;
      MakeRace();
      fw::GameObject* race = game->gameObject();
      race->AddComponent<GameQuit>();
      reset = race->AddComponent<GameReset>();
      pause = race->AddComponent<GamePause>();
      steps = race->AddComponent<StepCounter>();
    });
    fw::SceneManager::Register("Hub", [this] { ++hubLoads; });
  }
  void TearDown() override {
    // The race objects go first, while the input, platform and scene registry they work with are
    // still in place.
    world.DestroyAll();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Input::Reset();
    fw::SceneManager::Clear();
    RaceFixture::TearDown();
  }
  // A failed ASSERT here leaves only this helper, not the calling test.
  void LoadRace() { ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, "Oval")); }
  // Takes two frames: one with the key down and one with it up, so the next Tap counts as a fresh
  // press.
  void Tap(int key) {
    fw::Input::scripted().Press(key);
    Frames(1);
    fw::Input::scripted().Release(key);
    Frames(1);
  }
  // Calls the button's handler directly, without a pointer position. The path is looked up from
  // the panel, so the race must have been paused once before.
  void Click(const char* path) {
    fw::GameObject* b = pause->panel()->FindChild(path);
    ASSERT_NE(b, nullptr) << path;
    b->GetComponent<VoButtonEvents>()->OnPointerClick({});
  }
  // The panel is null until the first pause builds it.
  bool PanelShown() { return pause->panel() && pause->panel()->activeInHierarchy(); }
  // Runs the countdown to "Go!!!".
  void StartRaceAndGo() {
    game->FireStartCountdown();
    Seconds(2.6f);
    ASSERT_EQ(MessageTexts().back(), "Go!!!");
  }

  fw::InputSystem input;
  GameReset* reset = nullptr;
  GamePause* pause = nullptr;
  StepCounter* steps = nullptr;
  int ovalLoads = 0, hubLoads = 0;
};

TEST_F(GamePauseTest, EscapeStopsTheCountdownAndPhysicsUntilEscapeAgain) {
  LoadRace();
  game->FireStartCountdown();
  Seconds(1.2f);
  ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"3"}));

  Tap(fw::kKeyEscape);
  EXPECT_TRUE(pause->isPaused());
  EXPECT_TRUE(GamePause::IsPaused());
  EXPECT_TRUE(PanelShown());
  EXPECT_FLOAT_EQ(fw::Time::timeScale(), 0.0f);
  const float gameTime = fw::Time::time();
  const int stepsAtPause = steps->steps;
  // Longer than the rest of the countdown, so "2" would have appeared if game time were still
  // running.
  Seconds(5.0f);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"3"}));
  EXPECT_EQ(steps->steps, stepsAtPause);
  EXPECT_FLOAT_EQ(fw::Time::time(), gameTime);
  EXPECT_FALSE(fw::Application::quitRequested());  // Escape pauses on the desktop, never quits

  Tap(fw::kKeyEscape);
  EXPECT_FALSE(pause->isPaused());
  EXPECT_FALSE(PanelShown());
  EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
  // 1.2 s before the pause and 1.5 s after it reach "Go!!!" at about 2.7 s. The single "3" shows
  // that the countdown went on and did not start over.
  Seconds(1.5f);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"3", "2", "1", "Go!!!"}));
  EXPECT_GT(steps->steps, stepsAtPause);
}

TEST_F(GamePauseTest, ThePlayersPauseKeyPausesAndEscapeStillDoes) {
  fw::Prefs::SetInt(KeyBindings::kPauseKey, 'p');
  LoadRace();
  StartRaceAndGo();
  Tap('p');
  EXPECT_TRUE(pause->isPaused());
  Tap('p');
  EXPECT_FALSE(pause->isPaused());
  Tap(fw::kKeyEscape);
  EXPECT_TRUE(pause->isPaused());
  Tap('p');
  EXPECT_FALSE(pause->isPaused());
  // Preferences are shared state; a key left here would change the pause key for later tests.
  fw::Prefs::DeleteKey(KeyBindings::kPauseKey);
}

TEST_F(GamePauseTest, PanelButtonsActAfterTheClickDelayInRealTime) {
  struct Case {
    const char* button;
    int ovalLoads, hubLoads;
    bool paused, quit;
  };
  // The load counts include the first load of the race, so 1 and 0 mean that nothing was loaded by
  // the click. Quitting only sets the request and leaves the race paused.
  const Case cases[] = {{GamePause::kResumeButton, 1, 0, false, false},
                        {GamePause::kRestartButton, 2, 0, false, false},
                        {GamePause::kHubButton, 1, 1, false, false},
                        {GamePause::kQuitButton, 1, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The cases share one fixture, so the old race, the quit flag and the counters are cleared by
    // hand.
    world.DestroyAll();
    fw::Application::ResetQuit();
    ovalLoads = hubLoads = 0;
    LoadRace();
    Tap(fw::kKeyEscape);
    ASSERT_TRUE(pause->isPaused());
    Click(c.button);
    Frames(3);  // 0.1 s: still waiting for the click's sound
    EXPECT_TRUE(pause->isPaused());
    EXPECT_EQ(ovalLoads + hubLoads, 1);
    // Eight frames in all, about 0.27 s. The time scale is 0 throughout, so a delay counted in
    // game time would never run out.
    Frames(5);
    EXPECT_EQ(ovalLoads, c.ovalLoads);
    EXPECT_EQ(hubLoads, c.hubLoads);
    EXPECT_EQ(fw::Application::quitRequested(), c.quit);
    if (!c.paused) {
      EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
    }
  }
}

TEST_F(GamePauseTest, LeavingTheRaceWhilePausedLeavesTimeRunning) {
  LoadRace();
  Tap(fw::kKeyEscape);
  ASSERT_FLOAT_EQ(fw::Time::timeScale(), 0.0f);
  // The load is carried out in the next frame. Nobody resumes the race, so its removal alone has
  // to restore the time scale, or the hub would stand still.
  fw::SceneManager::LoadScene("Hub");
  Frames(1);
  EXPECT_EQ(hubLoads, 1);
  EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
  EXPECT_FALSE(GamePause::IsPaused());
}

// The music outlives the race's scene, yet waits out the pause with the race's own sounds.
TEST_F(GamePauseTest, MusicPausesWithTheRaceAndGoesOnWhereItWas) {
  fw::AudioSystem audio;
  loop.AddSubsystem(&audio);
  // 22050 * 8 samples at 22050 a second last eight seconds, so the position does not wrap round
  // during the test.
  fw::Resources::Add("Music/Loop", fw::AudioClip::Create("Loop", 22050 * 8, 2, 22050));
  auto* music = fw::GameObject::Create("Music")->AddComponent<VoSoundMusic>();
  music->LoadMusic("Music/Loop");
  music->Play();
  LoadRace();
  Seconds(1.0f);
  fw::AudioSource* source = music->source();
  ASSERT_TRUE(source->isPlaying());

  Tap(fw::kKeyEscape);
  ASSERT_TRUE(pause->isPaused());
  EXPECT_TRUE(source->isPaused());
  const float at = source->time();
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(source->time(), at);

  Tap(fw::kKeyEscape);
  EXPECT_TRUE(source->isPlaying());
  Seconds(1.0f);
  // The pause came a little after 1 s. Music restarted from the beginning would be at about 1 s
  // now, short of the 1.5 s asked for.
  EXPECT_GT(source->time(), at + 0.5f);
  // The audio system is a local and the loop outlives it, so it is taken out before the test
  // returns.
  loop.RemoveSubsystem(&audio);
}

TEST_F(GamePauseTest, PhoneBackKeyQuitsAndNeverPauses) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  LoadRace();
  Tap(fw::kKeyEscape);
  EXPECT_TRUE(fw::Application::quitRequested());
  EXPECT_FALSE(pause->isPaused());
  EXPECT_EQ(pause->panel(), nullptr);
  EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
}

TEST_F(GamePauseTest, ReturnInARaceUnderWayAsksOnTheDesktopAndRestartsAtOnceOnThePhones) {
  for (fw::RuntimePlatform platform : {fw::RuntimePlatform::kDesktop, fw::RuntimePlatform::kAndroid}) {
    const bool phone = platform != fw::RuntimePlatform::kDesktop;
    SCOPED_TRACE(phone ? "phone" : "desktop");
    world.DestroyAll();
    fw::Application::SetPlatform(platform);
    ovalLoads = 0;
    LoadRace();
    Tap(fw::kKeyReturn);
    // A restart would be carried out a frame after the key, so this frame gives a wrong one time
    // to show.
    Frames(1);
    EXPECT_EQ(ovalLoads, 1);  // before the countdown
    game->FireStartCountdown();
    Seconds(2.0f);
    Tap(fw::kKeyReturn);
    Frames(1);
    EXPECT_EQ(ovalLoads, 1);  // during it
    EXPECT_FALSE(pause->isPaused());
    // 2.0 s, three frames and 0.6 s make 2.7 s, just past the end of the countdown.
    Seconds(0.6f);
    ASSERT_EQ(MessageTexts().back(), "Go!!!");

    Tap(fw::kKeyReturn);
    Frames(1);
    if (phone) {
      EXPECT_EQ(ovalLoads, 2);
      EXPECT_FALSE(reset->isRaceStarted());  // the new race waits for its own start
      continue;
    }
    // The desktop keeps the run and asks: the pause panel, time stopped.
    EXPECT_EQ(ovalLoads, 1);
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(fw::Time::timeScale(), 0.0f);
    Tap(fw::kKeyReturn);  // the panel is up: the key is the panel's, never a second restart path
    Frames(1);
    EXPECT_EQ(ovalLoads, 1);
    Click(GamePause::kRestartButton);
    Frames(8);
    EXPECT_EQ(ovalLoads, 2);
    EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
  }
}

TEST_F(GamePauseTest, TheRaceStopsWhenTheWindowLosesTheKeyboardOnTheDesktopOnly) {
  for (fw::RuntimePlatform platform : {fw::RuntimePlatform::kDesktop, fw::RuntimePlatform::kIos}) {
    const bool phone = platform != fw::RuntimePlatform::kDesktop;
    SCOPED_TRACE(phone ? "phone" : "desktop");
    world.DestroyAll();
    fw::Application::SetPlatform(platform);
    LoadRace();
    StartRaceAndGo();
    world.SendApplicationFocus(false);
    // Checked without a frame in between: the focus message itself must pause.
    EXPECT_EQ(pause->isPaused(), !phone);
    EXPECT_EQ(PanelShown(), !phone);
    // Back in the window the panel waits for the player.
    world.SendApplicationFocus(true);
    Frames(2);
    EXPECT_EQ(pause->isPaused(), !phone);
    if (phone) continue;
    EXPECT_FLOAT_EQ(fw::Time::timeScale(), 0.0f);
    // If this toggled the pause, the race would run on and the Escape below would stop it again.
    world.SendApplicationFocus(false);  // losing it again changes nothing
    Tap(fw::kKeyEscape);
    EXPECT_FALSE(pause->isPaused());
    EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
  }
}

// A panel over the race that answers the hub's question, as the tutorial panels do.
class EscapePanel : public fw::Component {
 public:
  void Start() override {
    // The answer is combined with or, so a panel that is down does not wipe out the yes of another
    // one.
    Game::Instance()->HandleEscapePanelRequest.Add(this, [this](bool& ioIsUp) { ioIsUp = ioIsUp || isUp; });
  }
  bool isUp = true;
};

TEST_F(GamePauseTest, EscapeLeavesAPanelThatTakesItToThatPanel) {
  LoadRace();
  auto* panel = game->gameObject()->AddComponent<EscapePanel>();
  // Lets the panel's Start run; before that it has not signed up and Escape would pause.
  Frames(1);
  Tap(fw::kKeyEscape);
  EXPECT_FALSE(pause->isPaused());
  EXPECT_EQ(pause->panel(), nullptr);
  panel->isUp = false;
  Tap(fw::kKeyEscape);
  EXPECT_TRUE(pause->isPaused());
  // Paused over a panel (the window lost the keyboard): Escape resumes, the panel's turn comes after.
  panel->isUp = true;
  Tap(fw::kKeyEscape);
  EXPECT_FALSE(pause->isPaused());
}

}  // namespace
}  // namespace frostwake
