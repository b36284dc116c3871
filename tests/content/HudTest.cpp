/*
 * Drives the race HUD through scripted frames and checks the widgets a player would see: counters,
 * messages, gate marker, tutorial panels, steering slider and pause. A test first sets what the
 * race starts from (platform, gate flag, tutorials already played, stats), then calls StartRace,
 * which builds the objects and runs one frame. From there it fires events on the game or vehicle,
 * or scripts touches and keys, and steps the loop before reading the widgets back. The second
 * fixture builds on the first and adds key taps and the pause panel, which hangs outside the HUD's
 * own tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/RaceObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/core/VoInputKey.h"
#include "game/core/VoSound.h"
#include "game/hud/PlayerHud.h"
#include "game/hud/PlayerHudGateMarker.h"
#include "game/hud/PlayerHudInput.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/persistence/VoStats.h"
#include "game/player/Player.h"
#include "game/race/GamePause.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/track/Track.h"
#include "game/track/TrackLine.h"
#include "game/vehicle/Gate.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehiclePhysics.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Input;
using fw::Vector2;

// A race object, the player's racer and its HUD from the real template, with the UI system taking
// scripted touches.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings in statics outlive a test, so the engine state is reset first and the race's
    // statics are given known values last. The lap count of 3 is the one the counters show as "/
    // 3".
    testsupport::ResetEngineState();
    fw::Screen::SetSize(1280, 720);
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    RegisterContent();
    GameRace::sLapCount = 3;
    GameRace::sIsGate = false;
  }
  void TearDown() override {
    // Objects go while the world is still the current one. The current pointer is cleared later
    // because world is a member of this fixture and dies with it.
    world.DestroyAll();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::ResetQuit();
    Input::Reset();
    GameRace::sLapCount = 0;
    GameRace::sIsGate = false;
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  // Which tutorials a new race finds already played.
  void Shown(bool gate, bool race) {
    // Decides which panels a race opens with. Both false gives the controls panel and then the
    // gate panel, or the race panel in a lap race; true and false gives the race panel alone; both
    // true gives none, and the countdown starts at once.
    RaceSchedule::SetIsTutorialGateShown(gate);
    RaceSchedule::SetIsTutorialRaceShown(race);
  }
  void StartRace() {
    // Platform, gate flag, stats and Shown must be set before this call, as the race and HUD are
    // built and run their first frame here.
    game = BuildRaceObject()->GetComponent<Game>();
    // Hooked up before the first frame, since with every tutorial played the countdown starts
    // within this very call and would otherwise go uncounted.
    game->HandleStartCountdown.Add(&world, [this] { ++countdowns; });
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    vehicle = racer->AddComponent<Vehicle>();
    player = racer->AddComponent<Player>();
    player->HandleTouchInput.Add(&world, [this](float v) { steering.push_back(v); });
    hud = player->hud();
    // ASSERT_NE needs a function returning void, so the results are handed over in members.
    ASSERT_NE(hud, nullptr);
    Frame();
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  // Rounds to the nearest whole frame: 0.25 seconds is 7.5 frames and becomes 8, or 0.267 seconds,
  // which clears the 0.2 second delay of the panel buttons; 0.1 becomes 3 frames and stays short
  // of it.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) Frame();
  }
  // Looks below the HUD only. The helpers that follow use the result unchecked, so a path must
  // name a widget that exists and, for TextOf and ColorOf, one that carries a Text.
  fw::GameObject* W(const std::string& path) { return hud->FindChild(path); }
  std::string TextOf(const char* path) { return W(path)->GetComponent<fw::Text>()->text; }
  fw::Color ColorOf(const char* path) { return W(path)->GetComponent<fw::Text>()->color; }
  bool Shows(const char* panel) { return W(std::string("Canvas/Safe area/") + panel)->activeInHierarchy(); }
  Vector2 Centre(const std::string& path) { return fw::UiPlacement(*W(path)).rect.center(); }
  // Replaces the whole list of touches, so one finger is down at a time. The touch stays scripted
  // after the frame until the next call replaces it or the test clears the list.
  void Touch(int id, Vector2 at, fw::TouchPhase phase) {
    fw::Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = phase;
    Input::scripted().touches = {t};
    Frame();
  }
  // A tap: down one frame, up the next; the click happens at the start of the second frame.
  void Tap(const std::string& path) {
    // Taken once before the press, so that both halves of the tap land on the same point whatever
    // the press does to the widget.
    Vector2 at = Centre(path);
    Touch(1, at, fw::TouchPhase::kBegan);
    Touch(1, at, fw::TouchPhase::kEnded);
    Input::scripted().touches.clear();
  }
  bool ButtonSoundPlaying() {
    // No sound object or no such source counts as not playing.
    fw::AudioSource* s = VoSound::sInstance ? VoSound::sInstance->GetSource("Button") : nullptr;
    return s && s->isPlaying();
  }
  bool IsTouch() { return VoStats::Instance()->GetBoolStat("IsTouch")->value(); }

  // Declared ahead of the loop, which takes it in its initializer, and so destroyed after it. The
  // loop is given the addresses of input and ui, which live as long as the fixture.
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  // These four point at objects living in the world. After DestroyAll they are stale until
  // StartRace sets them again.
  Game* game = nullptr;
  Vehicle* vehicle = nullptr;
  Player* player = nullptr;
  fw::GameObject* hud = nullptr;
  // Adds up over every StartRace in a test; nothing sets it back.
  int countdowns = 0;
  // One entry for each value the HUD sends as touch steering, oldest first. Tests clear it when
  // they want to look at new values alone.
  std::vector<float> steering;
};

TEST_F(HudTest, LapCounterCountsUpToTheLastLapAndStaysThere) {
  Shown(true, true);
  StartRace();
  EXPECT_EQ(TextOf("Canvas/Safe area/Laps"), "Lap 1 / 3");
  // The race starts on lap 1, so two completed laps reach "3 / 3"; the third one ends the last lap
  // and must not read "4 / 3".
  const char* expected[] = {"Lap 2 / 3", "Lap 3 / 3", "Lap 3 / 3"};
  for (const char* e : expected) {
    game->FireLapCompleted();
    EXPECT_EQ(TextOf("Canvas/Safe area/Laps"), e);
  }
  // No place has been reported yet.
  EXPECT_EQ(TextOf("Canvas/Safe area/Place"), "0");
}

TEST_F(HudTest, PlaceReadsAsAnOrdinalOnTheGroundAndDashesInTheAir) {
  Shown(true, true);
  StartRace();
  struct Case {
    int place;
    const char* text;
  };
  // 1 to 3 have endings of their own; 4 and 10 stand for the rest, with one digit and with two.
  for (Case c : {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{10, "10th"}}) {
    game->FirePlaceChanged(c.place);
    EXPECT_EQ(TextOf("Canvas/Safe area/Place"), c.text);
  }
  vehicle->FireIsGrounded(false);
  EXPECT_EQ(TextOf("Canvas/Safe area/Place"), "--");
  // A place that arrives in the air is remembered but not shown: the dashes stay until landing,
  // and then it reads "6th" without another event.
  game->FirePlaceChanged(6);
  EXPECT_EQ(TextOf("Canvas/Safe area/Place"), "--");
  vehicle->FireIsGrounded(true);
  EXPECT_EQ(TextOf("Canvas/Safe area/Place"), "6th");
}

TEST_F(HudTest, GateRaceCountsGatesUntilTheFirstMissThenTurnsDarkRed) {
  // On a phone the place corner stays visible in a gate race, so both copies of the count can be
  // read.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  Shown(true, true);
  GameRace::sIsGate = true;
  StartRace();
  EXPECT_EQ(TextOf("Canvas/Safe area/Laps"), "Gate 0 / 10");
  game->FireGateHit();
  game->FireGateHit();
  game->FireGateCountChanged(2);
  EXPECT_EQ(TextOf("Canvas/Safe area/Laps"), "Gate 2 / 10");
  EXPECT_EQ(TextOf("Canvas/Safe area/Place"), "2");  // a plain number in a gate race
  // The miss freezes the counter: two hits before it count, the hit after it does not, so it still
  // reads 2.
  game->FireGateMiss();
  game->FireGateHit();
  EXPECT_EQ(TextOf("Canvas/Safe area/Laps"), "Gate 2 / 10");
  for (const char* path : {"Canvas/Safe area/Laps", "Canvas/Safe area/Place", "Canvas/Safe area/Messages"}) {
    // Half red without green is the dark red, checked on the messages as well as the two counters.
    fw::Color c = ColorOf(path);
    EXPECT_FLOAT_EQ(c.r, 0.5f) << path;
    EXPECT_FLOAT_EQ(c.g, 0.0f) << path;
  }
}

// The desktop counts the gates once, in the corner that reads "Gate 2 / 10"; the place corner, a
// bare second copy of the same number, stays empty.
TEST_F(HudTest, TheDesktopShowsTheGateCountOnce) {
  Shown(true, true);
  GameRace::sIsGate = true;
  StartRace();
  game->FireGateHit();
  game->FireGateCountChanged(1);
  EXPECT_EQ(TextOf("Canvas/Safe area/Laps"), "Gate 1 / 10");
  fw::GameObject* place = hud->FindChild("Canvas/Safe area/Place");
  ASSERT_NE(place, nullptr);
  EXPECT_FALSE(place->activeInHierarchy());
  // A lap race keeps its place.
  world.DestroyAll();
  // Changed between the two races, so that the new HUD is built for laps.
  GameRace::sIsGate = false;
  StartRace();
  game->FirePlaceChanged(2);
  EXPECT_TRUE(hud->FindChild("Canvas/Safe area/Place")->activeInHierarchy());
  EXPECT_EQ(TextOf("Canvas/Safe area/Place"), "2nd");
}

TEST_F(HudTest, GateRaceMarksTheNextGateAtTheScreensEdgeWhileItIsOffScreen) {
  Shown(true, true);
  GameRace::sIsGate = true;
  StartRace();
  const char* kMarker = "Canvas/Safe area/GateMarker";
  // The race camera looks along +z from behind the racer at the origin.
  fw::GameObject* gate = fw::GameObject::Create("GateVis");
  gate->AddComponent<Gate>();
  // Straight ahead of the racer, well inside the view.
  gate->transform().SetPosition({0.0f, 0.0f, 120.0f});
  Frame();
  EXPECT_EQ(TextOf(kMarker), "");  // in sight: no marker
  // Distance from the racer at the origin: 150 squared plus 80 squared is 28900, whose root is
  // 170.
  gate->transform().SetPosition({150.0f, 0.0f, 80.0f});
  Frame();
  EXPECT_EQ(TextOf(kMarker), "170 m >");
  auto* rect = W(kMarker)->GetComponent<fw::RectTransform>();
  // Anchors run from 0 at the left to 1 at the right, so the arrow's side and the marker's place
  // on the screen must agree.
  EXPECT_GT(rect->anchorMin.x, 0.9f);
  gate->transform().SetPosition({-150.0f, 0.0f, 80.0f});
  Frame();
  EXPECT_EQ(TextOf(kMarker), "< 170 m");
  EXPECT_LT(rect->anchorMin.x, 0.1f);
  // Its white letters carry the HUD's dark rim like every counter.
  for (const char* path : {kMarker, "Canvas/Safe area/Laps", "Canvas/Safe area/Place", "Canvas/Safe area/Messages"})
    EXPECT_TRUE(W(path)->GetComponent<fw::Text>()->outline) << path;
  // The gate is still off to the left here, so it is the end of the race that empties the marker.
  game->FireEndRace();
  Frame();
  EXPECT_EQ(TextOf(kMarker), "");
}

// Off to the right across the water lies the gate, but the racing line bends left first: the marker
// follows the line.
TEST_F(HudTest, GateMarkerFollowsTheRacingLineTowardsTheGate) {
  Shown(true, true);
  GameRace::sIsGate = true;
  StartRace();
  const char* kMarker = "Canvas/Safe area/GateMarker";
  Track* piece = fw::GameObject::Create("Piece")->AddComponent<Track>();
  fw::Vector3 lineAhead{-60.0f, 0.0f, 40.0f};
  float askedAhead = 0.0f;
  // Stands in for a real piece of track: it answers each request with lineAhead and notes how far
  // ahead the HUD asked. Captured by reference, lineAhead can be changed later and takes effect at
  // the next frame.
  piece->HandleTrackLineInfoRequest.Add(&world, [&](TrackLine::Info& info) {
    askedAhead = info.mInOffsetDistance;
    info.mIsFound = true;
    info.mOutCenter = lineAhead;
  });
  VehiclePhysics::GroundInfo ground;
  ground.mTrack = piece;
  // Hands out the address of the local ground, so setting its mTrack below puts the racer on or
  // off the piece without hooking up anything new.
  vehicle->HandleGroundInfoRequest.Add(&world, [&](VehiclePhysics::GroundInfo*& info) { info = &ground; });
  fw::GameObject* gate = fw::GameObject::Create("GateVis");
  gate->AddComponent<Gate>();
  gate->transform().SetPosition({150.0f, 0.0f, 80.0f});
  Frame();
  EXPECT_EQ(TextOf(kMarker), "< 170 m");  // the distance stays the straight one
  EXPECT_FLOAT_EQ(askedAhead, PlayerHudGateMarker::kWayAhead);
  // The line runs straight on: up the screen.
  lineAhead = {0.0f, 0.0f, 25.0f};
  Frame();
  // A point straight ahead turns the arrow up, while the number still measures the gate at (150,
  // 0, 80).
  EXPECT_EQ(TextOf(kMarker), "^ 170 m");
  // Off any piece the marker goes by the gate itself.
  ground.mTrack = nullptr;
  Frame();
  EXPECT_EQ(TextOf(kMarker), "170 m >");
  // In sight the gate needs no marker wherever the line goes.
  ground.mTrack = piece;
  gate->transform().SetPosition({0.0f, 0.0f, 120.0f});
  Frame();
  EXPECT_EQ(TextOf(kMarker), "");
}

TEST_F(HudTest, LapRaceShowsNoGateMarker) {
  Shown(true, true);
  StartRace();
  // The same position gives "170 m >" in a gate race, so an empty text here comes from the kind of
  // race and not from the gate being in sight.
  fw::GameObject::Create("GateVis")->AddComponent<Gate>()->transform().SetPosition({150.0f, 0.0f, 80.0f});
  Frame();
  EXPECT_EQ(TextOf("Canvas/Safe area/GateMarker"), "");
}

TEST_F(HudTest, AMessageStaysASecondAfterTheLatestOne) {
  Shown(false, false);  // the panels hold the countdown's own messages back
  StartRace();
  game->FireMessage("Hit");
  Run(0.5f);
  game->FireMessage("Final Lap");
  EXPECT_EQ(TextOf("Canvas/Safe area/Messages"), "Final Lap");
  // 1.4 seconds after "Hit" but 0.9 after "Final Lap": had the first message's second still been
  // running, the text would be gone by now. The next 0.2 seconds bring it to 1.1.
  Run(0.9f);
  EXPECT_EQ(TextOf("Canvas/Safe area/Messages"), "Final Lap");
  Run(0.2f);
  EXPECT_EQ(TextOf("Canvas/Safe area/Messages"), "");
}

TEST_F(HudTest, WithEveryTutorialPlayedTheCountdownStartsAtOnce) {
  Shown(true, true);
  StartRace();
  EXPECT_EQ(countdowns, 1);
  EXPECT_FALSE(Shows("TutorialControls"));
  EXPECT_FALSE(Shows("TutorialGate"));
  EXPECT_FALSE(Shows("TutorialRace"));
  // The countdown's messages come through to the HUD.
  Run(1.1f);
  EXPECT_EQ(TextOf("Canvas/Safe area/Messages"), "3");
  EXPECT_TRUE(fw::LogCapture::Contains("PlayderHUD: "));
}

TEST_F(HudTest, FirstRaceHoldsTheCountdownThroughTheControlsAndGatePanels) {
  // A phone, where the controls panel offers the touch and tilt choice.
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  GameRace::sIsGate = true;
  Shown(false, false);
  StartRace();
  EXPECT_TRUE(Shows("TutorialControls"));
  EXPECT_FALSE(Shows("TutorialGate"));
  ASSERT_TRUE(IsTouch());  // the stat's first value: touch
  auto* touchButton = W("Canvas/Safe area/TutorialControls/TouchButton")->GetComponent<fw::Button>();
  auto* tiltButton = W("Canvas/Safe area/TutorialControls/TiltButton")->GetComponent<fw::Button>();
  // Interactable marks the current choice here, not which button takes a tap: with touch chosen
  // the tilt button reads false, yet tapping it below switches the choice and swaps the two.
  EXPECT_TRUE(touchButton->interactable());
  EXPECT_FALSE(tiltButton->interactable());
  // Far longer than any button delay, so the countdown is held by the panel and not merely late.
  Run(3.0f);
  EXPECT_EQ(countdowns, 0);

  // The click sounds at once; the choice lands 0.2 seconds later.
  Tap("Canvas/Safe area/TutorialControls/TiltButton");
  EXPECT_TRUE(ButtonSoundPlaying());
  Run(0.1f);
  EXPECT_TRUE(IsTouch());
  Run(0.15f);
  EXPECT_FALSE(IsTouch());
  EXPECT_FALSE(touchButton->interactable());
  EXPECT_TRUE(tiltButton->interactable());

  Tap("Canvas/Safe area/TutorialControls/CloseButton");
  // The close button waits its 0.2 seconds too, so the panel is still there right after the tap.
  EXPECT_TRUE(Shows("TutorialControls"));
  Run(0.25f);
  EXPECT_FALSE(Shows("TutorialControls"));
  EXPECT_TRUE(Shows("TutorialGate"));
  EXPECT_EQ(countdowns, 0);

  // Starts as the opposite of the expected answer, so only a real call with false can pass. The
  // handler has to be in place before the gate panel closes, because closing it is what reports
  // the choice.
  bool hudTouch = true;
  hud->GetComponent<PlayerHud>()->HandleSetInput.Add(&world, [&](bool t) { hudTouch = t; });
  Tap("Canvas/Safe area/TutorialGate/CloseButton");
  Run(0.25f);
  EXPECT_FALSE(Shows("TutorialGate"));
  EXPECT_EQ(countdowns, 1);
  EXPECT_FALSE(hudTouch);  // tilt, as chosen
  // With tilt control the knob never shows and touches on the input area steer nothing.
  Touch(2, {640, 100}, fw::TouchPhase::kBegan);
  Touch(2, {700, 100}, fw::TouchPhase::kMoved);
  EXPECT_FALSE(W("Canvas/Safe area/Input/Target")->activeSelf());
  EXPECT_TRUE(steering.empty());
}

TEST_F(HudTest, BackKeyOnAPanelClicksAndMovesOnWithoutTheDelay) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);
  GameRace::sIsGate = true;
  Shown(false, false);
  StartRace();
  // Down one frame and up the next, with no Run afterwards: the panel must already have changed,
  // unlike after a tap on its button.
  Input::scripted().Press(fw::kKeyEscape);
  Frame();
  Input::scripted().Release(fw::kKeyEscape);
  Frame();
  EXPECT_TRUE(ButtonSoundPlaying());
  EXPECT_TRUE(Shows("TutorialGate"));
  EXPECT_FALSE(Shows("TutorialControls"));
  Input::scripted().Press(fw::kKeyEscape);
  Frame();
  Input::scripted().Release(fw::kKeyEscape);
  Frame();
  EXPECT_FALSE(Shows("TutorialGate"));
  EXPECT_EQ(countdowns, 1);
}

TEST_F(HudTest, SecondTutorialRaceShowsTheRacePanelOnly) {
  Shown(true, false);
  StartRace();
  EXPECT_TRUE(Shows("TutorialRace"));
  EXPECT_FALSE(Shows("TutorialControls"));
  Run(1.0f);
  EXPECT_EQ(countdowns, 0);
  Tap("Canvas/Safe area/TutorialRace/CloseButton");
  // The click has happened but its delay has not passed, so the countdown still waits.
  EXPECT_EQ(countdowns, 0);
  Run(0.25f);
  EXPECT_EQ(countdowns, 1);
  EXPECT_FALSE(Shows("TutorialRace"));
}

TEST_F(HudTest, TouchSliderSteersByTheOffsetFromWhereTheFingerWentDown) {
  Shown(true, true);
  struct Case {
    float sensitivity, halfTravel;
  };
  // The half travel falls evenly with sensitivity, 2.5 - 2 * sensitivity: 0.5 gives 1.5.
  for (Case c : {Case{0.0f, 2.5f}, Case{1.0f, 0.5f}, Case{0.5f, 1.5f}}) {
    // Set before StartRace, as the slider of the new HUD is checked against it straight away.
    VoStats::Instance()->GetFloatStat("Touch")->SetStat(c.sensitivity);
    VoStats::Instance()->GetBoolStat("IsTouch")->SetStat(true);
    StartRace();
    auto* slider = hud->GetComponent<PlayerHudInput>();
    EXPECT_FLOAT_EQ(slider->mHorizontalPlay, c.halfTravel);
    // The HUD camera: 10 units high, so 640 pixels make 10 units at 1280x720.
    EXPECT_NEAR(slider->mHorizontalPlayPixels, 1280.0f * c.halfTravel / (10.0f * 1280.0f / 720.0f), 0.01f);
    world.DestroyAll();
    // The next round must find neither the old HUD nor its steering values.
    steering.clear();
  }

  VoStats::Instance()->GetFloatStat("Touch")->SetStat(1.0f);  // half travel 0.5 units = 36 pixels
  StartRace();
  auto* slider = hud->GetComponent<PlayerHudInput>();
  Touch(3, {640, 100}, fw::TouchPhase::kBegan);
  EXPECT_TRUE(W("Canvas/Safe area/Input/Target")->activeSelf());
  // Touching down sends exactly one value, and it is 0 because the finger has not moved from its
  // start.
  ASSERT_EQ(steering.size(), 1u);
  EXPECT_NEAR(steering.back(), 0.0f, 1e-4f);
  // 18 pixels to the right of the start, half of the 36 pixel travel.
  Touch(3, {658, 100}, fw::TouchPhase::kMoved);
  EXPECT_NEAR(steering.back(), 0.5f, 0.01f);
  // 260 pixels from the start is far past the travel, so the value is held at 1.
  Touch(3, {900, 100}, fw::TouchPhase::kMoved);
  EXPECT_NEAR(steering.back(), 1.0f, 1e-4f);  // full lock, no further
  // The knob follows the finger up to the travel.
  Vector2 knob = fw::UiPlacement(*W("Canvas/Safe area/Input/Target")).rect.center();
  // 640 + 36 = 676: the knob stops there while the finger is at 900.
  EXPECT_NEAR(knob.x, 640.0f + slider->mHorizontalPlayPixels, 0.6f);
  Touch(3, {900, 100}, fw::TouchPhase::kEnded);
  Input::scripted().touches.clear();
  Frame();
  // -1 means that no finger owns the slider, so the next touch can take it.
  EXPECT_EQ(slider->mPointerID, -1);

  // A touch at the very edge starts from the clamped point, so its first value is not 0.
  steering.clear();
  Touch(4, {0, 100}, fw::TouchPhase::kBegan);
  ASSERT_FALSE(steering.empty());
  EXPECT_NEAR(steering.back(), -1.0f, 0.01f);
  // A second finger is ignored while the first owns the slider.
  fw::Touch a, b;
  // The list is replaced as a whole, so the first finger has to be in it again, as stationary, to
  // count as still held.
  a.fingerId = 4;
  a.position = {0, 100};
  a.phase = fw::TouchPhase::kStationary;
  b.fingerId = 5;
  b.position = {640, 100};
  b.phase = fw::TouchPhase::kBegan;
  Input::scripted().touches = {a, b};
  Frame();
  EXPECT_EQ(slider->mPointerID, 4);
  // Finger 5 went down in the middle of the screen; had it taken over, the value would have moved
  // away from full left.
  EXPECT_NEAR(steering.back(), -1.0f, 0.01f);
}

}  // namespace
}  // namespace frostwake

namespace frostwake {
namespace {

// The race's own keys, the pause and the panels as a desktop player meets them.
class HudRaceKeysTest : public HudTest {
 protected:
  // Covers keys that act on the press and keys that act on the release: the race listens for
  // Return going down and Escape coming up.
  void TapKey(int key) {
    Input::scripted().Press(key);
    Frame();
    Input::scripted().Release(key);
    Frame();
  }
  // Tap by widget instead of by path, for the pause panel, which W cannot find.
  void TapWidget(fw::GameObject* widget) {
    Vector2 at = fw::UiPlacement(*widget).rect.center();
    Touch(1, at, fw::TouchPhase::kBegan);
    Touch(1, at, fw::TouchPhase::kEnded);
    Input::scripted().touches.clear();
  }
  bool HasKey(int key, VoInputKey::Type type) {
    // Entries marked dead can still be in the list; they do not count as keys in force.
    for (const VoInputKeyEvent& e : VoInputKey::Instance()->events())
      if (!e.mIsDead && e.mKeyCode == key && e.mType == type) return true;
    return false;
  }
  fw::GameObject* PausePanel() {
    GamePause* pause = GamePause::sInstance;
    // Null when there is no pause object or it has no panel, which PauseShown reads as not shown.
    return pause && pause->panel() ? pause->panel()->FindChild(GamePause::kPanelPath) : nullptr;
  }
  bool PauseShown() { return PausePanel() && PausePanel()->activeInHierarchy(); }
};

TEST_F(HudRaceKeysTest, TheRacesOwnKeysSurviveThePanelsAndTheStart) {
  Shown(true, false);
  StartRace();
  Tap("Canvas/Safe area/TutorialRace/CloseButton");
  Run(0.25f);
  ASSERT_EQ(countdowns, 1);
  // Closing the panel and starting the race take away the panel's keys only.
  EXPECT_TRUE(HasKey(fw::kKeyReturn, VoInputKey::kDown));
  EXPECT_TRUE(HasKey(fw::kKeyEscape, VoInputKey::kUp));
  Run(2.6f);
  ASSERT_EQ(TextOf("Canvas/Safe area/Messages"), "Go!!!");
  fw::AudioSource* sound = VoSound::sInstance->GetSource("Countdown");
  // Started by hand so that a sound is surely running when the pause comes; the test then follows
  // this one source through pause and resume.
  VoSound::sInstance->Play("Countdown");
  TapKey(fw::kKeyEscape);
  EXPECT_TRUE(GamePause::IsPaused());
  EXPECT_TRUE(PauseShown());
  EXPECT_TRUE(sound->isPaused());  // the race's sounds hold with it
  TapKey(fw::kKeyEscape);
  EXPECT_FALSE(GamePause::IsPaused());
  EXPECT_FALSE(PauseShown());
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(HudRaceKeysTest, EscapeClosesTheTutorialPanelInFrontAndThePausePanelWhenItIsInFront) {
  GameRace::sIsGate = true;
  Shown(false, false);
  StartRace();
  ASSERT_TRUE(Shows("TutorialControls"));
  TapKey(fw::kKeyEscape);
  // Waiting out the button delay as well would reveal a second panel closed by the same key, or a
  // pause that comes late.
  Run(0.25f);
  EXPECT_FALSE(GamePause::IsPaused());
  EXPECT_FALSE(PauseShown());
  EXPECT_FALSE(Shows("TutorialControls"));  // one key, one panel
  EXPECT_TRUE(Shows("TutorialGate"));
  // The key was used up by the panel and did not ask the game to quit.
  EXPECT_FALSE(fw::Application::quitRequested());

  // The window lost the keyboard over the panel: the pause panel is in front and takes Escape.
  world.SendApplicationFocus(false);
  // Losing focus pauses the race by itself, even while a tutorial panel is holding the countdown.
  ASSERT_TRUE(GamePause::IsPaused());
  TapKey(fw::kKeyEscape);
  Run(0.25f);
  EXPECT_FALSE(GamePause::IsPaused());
  EXPECT_TRUE(Shows("TutorialGate"));
  EXPECT_EQ(countdowns, 0);
  // The pause panel lies over the tutorial's and takes the click.
  world.SendApplicationFocus(false);
  TapWidget(PausePanel()->FindChild("ResumeButton"));
  Run(0.1f);
  // The resume button has the same 0.2 second delay: still paused after 3 frames, resumed within
  // the next 5. The delay therefore has to run on while the race is paused.
  EXPECT_TRUE(GamePause::IsPaused());
  Run(0.15f);
  EXPECT_FALSE(GamePause::IsPaused());
  EXPECT_TRUE(Shows("TutorialGate"));
  EXPECT_EQ(countdowns, 0);
  TapKey(fw::kKeyEscape);
  Run(0.25f);
  EXPECT_FALSE(Shows("TutorialGate"));
  EXPECT_EQ(countdowns, 1);
  // Two pauses have come and gone, and time must be back at full speed.
  EXPECT_FLOAT_EQ(fw::Time::timeScale(), 1.0f);
}

TEST_F(HudRaceKeysTest, ALapRaceOnAFreshInstallExplainsLapsNotGates) {
  GameRace::sIsGate = false;
  Shown(false, false);
  StartRace();
  EXPECT_TRUE(Shows("TutorialControls"));
  Tap("Canvas/Safe area/TutorialControls/CloseButton");
  Run(0.25f);
  EXPECT_FALSE(Shows("TutorialControls"));
  // Where a gate race goes on to the gate panel after the controls, a lap race goes on to the race
  // panel, and the countdown waits for that one too.
  EXPECT_FALSE(Shows("TutorialGate"));
  EXPECT_TRUE(Shows("TutorialRace"));
  Tap("Canvas/Safe area/TutorialRace/CloseButton");
  Run(0.25f);
  EXPECT_EQ(countdowns, 1);
}

TEST_F(HudRaceKeysTest, TheControlsPanelSpeaksOfThisPlatformsControls) {
  struct Case {
    fw::RuntimePlatform platform;
    // Words the panel's text must contain, and words from the other platform's controls that must
    // not appear in it.
    std::vector<std::string> says, neverSays;
    bool hasChoice;
  };
  const Case cases[] = {
      {fw::RuntimePlatform::kDesktop, {"arrow keys", "A and D", "gamepad", "Escape pauses"}, {"finger", "tilt"}, false},
      {fw::RuntimePlatform::kAndroid, {"finger", "tilt", "options"}, {"arrow keys", "gamepad"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform == fw::RuntimePlatform::kDesktop ? "desktop" : "android");
    // Each platform gets a HUD of its own, built after the platform is set; on the first round
    // there is nothing to destroy yet.
    world.DestroyAll();
    fw::Application::SetPlatform(c.platform);
    GameRace::sIsGate = true;
    Shown(false, false);
    StartRace();
    std::string body = TextOf("Canvas/Safe area/TutorialControls/Body");
    for (const std::string& text : c.says) EXPECT_NE(body.find(text), std::string::npos) << text << " in: " << body;
    for (const std::string& text : c.neverSays)
      EXPECT_EQ(body.find(text), std::string::npos) << text << " in: " << body;
    // The touch and tilt choice is there on the phone; on the desktop both buttons are hidden.
    EXPECT_EQ(W("Canvas/Safe area/TutorialControls/TouchButton")->activeInHierarchy(), c.hasChoice);
    EXPECT_EQ(W("Canvas/Safe area/TutorialControls/TiltButton")->activeInHierarchy(), c.hasChoice);
  }
}

}  // namespace
}  // namespace frostwake
