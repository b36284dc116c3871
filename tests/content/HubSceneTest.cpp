/*
 * Runs the hub scene as a desktop and as an Android phone, and checks its widgets, paint row,
 * options and ways out under scripted input. The fixture sets the platform before it loads the
 * scene, because the hub builds different widgets for each. Tests act through clicks, drags and
 * key taps, which take effect as the loop runs frames, and then read the widgets, the focus, the
 * active scene and the quit request. Buttons act a little after the click, so a test runs some
 * more frames before it looks.
 */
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
#include "engine/ui/UiFocus.h"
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

// Paths below the safe area that exist on both platforms.
const std::vector<std::string> kHubWidgets = {"NextButton",          "OptionsButton", "BodyButton",
                                              "LeaderboardButton",   "ShareButton",   "Options",
                                              "Options/CloseButton", "ReplaysButton"};
// Built on the phones only; the layout test also checks that the desktop has none of them.
const std::vector<std::string> kPhoneOptions = {"Touch/OnButton", "Touch/UpButton", "Touch/DownButton", "Touch/Value",
                                                "Tilt/OnButton",  "Tilt/UpButton",  "Tilt/DownButton",  "Tilt/Value"};
// The counterpart for the desktop, in the form row/widget; none of these may exist on a phone.
const std::vector<std::string> kDesktopOptions = {
    "Master/UpButton",       "Master/DownButton",     "Master/Value",
    "Music/UpButton",        "Music/DownButton",      "Music/Value",
    "Effects/UpButton",      "Effects/DownButton",    "Effects/Value",
    "Fullscreen/OnButton",   "Fullscreen/OffButton",  "FrameRate/RefreshButton",
    "FrameRate/SaverButton", "Difficulty/EasyButton", "Difficulty/NormalButton",
    "Difficulty/HardButton", "Analytics/OnButton",    "Analytics/OffButton",
    "Detail/HighButton",     "Detail/LowButton",      "Ghost/OnButton",
    "Ghost/OffButton"};

// The parameter is the platform, so each test body runs once for each one and branches where the
// two differ.
class HubSceneTest : public ::testing::TestWithParam<fw::RuntimePlatform> {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    fw::Screen::SetSize(1280, 720);
    // Has to come after the reset and before the scene is loaded, since the widgets are chosen as
    // the hub is built.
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
    // The platform is static like the rest of this state; desktop is put back for the tests of
    // other fixtures.
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::ResetQuit();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  // Null means the hub has no such widget, which the layout test relies on to tell the platforms
  // apart.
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
    // Only the release's own frame is run here. A caller that needs the button's delayed action
    // runs about 8 more.
    Frames(1);
  }

  // For widgets that Widget cannot reach, such as the quit question's buttons. It asks UiPlacement
  // for the place on screen, and a null widget fails the test instead of crashing.
  void ClickAt(fw::GameObject* inWidget) {
    ASSERT_NE(inWidget, nullptr);
    fw::Input::scripted().pointer = fw::UiPlacement(*inWidget).rect.center();
    fw::Input::scripted().pointerButtons[0] = true;
    Frames(1);
    fw::Input::scripted().pointerButtons[0] = false;
    Frames(1);
  }
  // The press and the release fall in different frames, which matters for Escape: one screen acts
  // on the press and another on the release.
  void Tap(int inKey) {
    fw::Input::scripted().Press(inKey);
    Frames(1);
    fw::Input::scripted().Release(inKey);
    Frames(1);
  }
  // The quit question has a canvas of its own beside the hub's, so it needs its own path prefix.
  fw::GameObject* Confirm(const std::string& inButton) const {
    fw::Transform* t = root->transform().Find("QuitConfirm/Canvas/Safe area/Panel/" + inButton);
    return t ? t->gameObject() : nullptr;
  }
  // False both while the question is closed and on the phones, where it doesn't exist.
  bool Asking() const {
    fw::Transform* t = root->transform().Find("QuitConfirm");
    return t && t->gameObject()->activeSelf();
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
  // Comparing presence with the flag checks both ways: the widget is there on its own platform and
  // missing on the other.
  for (const std::string& w : kPhoneOptions) EXPECT_EQ(Widget("Options/" + w) != nullptr, phone) << w;
  for (const std::string& w : kDesktopOptions) EXPECT_EQ(Widget("Options/" + w) != nullptr, !phone) << w;
  EXPECT_EQ(Widget("PaintLeftButton") != nullptr, !phone);
  // A store of more games on the phones; the desktop's way out in its place.
  EXPECT_EQ(Widget("MoreGamesButton") != nullptr, phone);
  EXPECT_EQ(Widget("QuitButton") != nullptr, !phone);
  EXPECT_EQ(root->transform().Find("QuitConfirm") != nullptr, !phone);
  // Gives the new scene two frames to run before its log is searched for errors.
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
  // The paint is chosen before the hub is built again, so this checks that a fresh hub picks it
  // up, not that an open one changes.
  world.DestroyAll();
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  root = fw::GameObject::Find("/Hub");
  Frames(2);
  fw::GameObject* ski = fw::GameObject::Find("/Ski");
  ASSERT_NE(ski, nullptr);
  auto renderers = ski->GetComponentsInChildren<fw::MeshRenderer>(true);
  // Keeps the loop below from passing on a ski with few or no meshes.
  ASSERT_GT(renderers.size(), 5u);
  // Orange is paint 4. The shared material itself is compared, so a copy of the same colour would
  // fail.
  for (auto* r : renderers) EXPECT_EQ(r->sharedMaterial(), SkiMaterials::GetBodyMat(4)) << r->gameObject()->name();
  EXPECT_EQ(fw::GameObject::Find("/BodyGroup")->transform().childCount(), 10);
  // The discs stand 2.5 units apart and the row slides to put the chosen one under the ski: 4 *
  // 2.5 = 10 units to the left.
  EXPECT_FLOAT_EQ(fw::GameObject::Find("/BodyGroup")->transform().position().x, -10.0f);
}

TEST_P(HubSceneTest, OptionsOpenAndCloseByClicks) {
  const bool phone = GetParam() != fw::RuntimePlatform::kDesktop;
  Frames(20);  // the buttons have glided in
  Click("OptionsButton");
  Frames(8);
  EXPECT_TRUE(Widget("Options")->activeSelf());
  // The open panel takes the place of the hub's own widgets: Next is off and the paint row cannot
  // be found.
  EXPECT_FALSE(Widget("NextButton")->activeSelf());
  EXPECT_FALSE(fw::GameObject::Find("/BodyGroup"));
  // The desktop shows where the keys land: the highlight is up, on Close.
  EXPECT_EQ(fw::UiFocus::highlightShown(), !phone);
  // The focus goes to Close on both platforms, though only the desktop shows the highlight.
  EXPECT_EQ(fw::UiSystem::focused(), Widget("Options/CloseButton"));
  Click("Options/CloseButton");
  Frames(8);
  EXPECT_FALSE(Widget("Options")->activeSelf());
  EXPECT_TRUE(Widget("NextButton")->activeSelf());
  // The phones bring Share and Leaderboard back with the next visit; the desktop keeps them.
  EXPECT_EQ(Widget("ShareButton")->activeSelf(), !phone);
  EXPECT_EQ(Widget("LeaderboardButton")->activeSelf(), !phone);
  if (!phone) {
    EXPECT_TRUE(Widget("QuitButton")->activeSelf());
  }
  Click("NextButton");
  // 8 frames are about 0.27 seconds, just past the 0.2 by which the button's action follows the
  // click.
  Frames(8);
  EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kPreRaceScene);
}

// Covers the whole suite, including the tests defined further down, because the instances are made
// when the test program starts up.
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
  // The scale works out at 720 / 10.39, or about 69.3 pixels a unit, so the drag of 3 units below
  // is about 208 pixels.
  fw::Input::scripted().pointer = r.center();
  fw::Input::scripted().pointerButtons[0] = true;
  Frames(1);
  // Six steps of half a unit, one a frame, so the row is seen to follow a moving finger rather
  // than one jump.
  for (int i = 1; i <= 6; ++i) {
    fw::Input::scripted().pointer = r.center() - fw::Vector2(3.0f * pixelsPerUnit * i / 6.0f, 0.0f);
    Frames(1);
  }
  // Still held, the row stands where the finger took it, between two discs.
  EXPECT_NEAR(fw::GameObject::Find("/BodyGroup")->transform().position().x, -3.0f, 0.05f);
  fw::Input::scripted().pointerButtons[0] = false;
  Frames(1);
  // Letting go snaps to the nearest disc: -3 / 2.5 is -1.2, which rounds to one disc along, at
  // -2.5, and that is paint 1.
  EXPECT_FLOAT_EQ(fw::GameObject::Find("/BodyGroup")->transform().position().x, -2.5f);
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(0), 1);
}

// A press and release without movement picks the disc under the pointer on the desktop and does
// nothing on a phone, where only dragging changes the paint.
TEST_P(HubSceneTest, AClickOnAPaintDiscPicksItOnTheDesktop) {
  const bool phone = GetParam() != fw::RuntimePlatform::kDesktop;
  Frames(2);
  // The expected numbers below count on from paint 0.
  ASSERT_EQ(SkiMaterials::GetRacerBodyMatIndex(0), 0);
  fw::Rect r = Widget("BodyButton")->GetComponent<fw::RectTransform>()->screenRect();
  const float pixelsPerUnit = 720.0f / (2.0f * 9.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  // The disc to the right of the one under the ski, a few pixels off its centre.
  fw::Input::scripted().pointer = r.center() + fw::Vector2(2.5f * pixelsPerUnit + 15.0f, 5.0f);
  fw::Input::scripted().pointerButtons[0] = true;
  Frames(1);
  fw::Input::scripted().pointerButtons[0] = false;
  Frames(1);
  // The pointer was about 188 pixels right of the centre, 173 for one disc and 15 to spare, so the
  // desktop takes the next paint.
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(0), phone ? 0 : 1);
  EXPECT_FLOAT_EQ(fw::GameObject::Find("/BodyGroup")->transform().position().x, phone ? 0.0f : -2.5f);
  // A drag is still a drag: the row follows and snaps, wherever it was let go.
  fw::Input::scripted().pointer = r.center();
  fw::Input::scripted().pointerButtons[0] = true;
  Frames(1);
  // Drags exactly one disc's width, 2.5 units, to the left.
  for (int i = 1; i <= 6; ++i) {
    fw::Input::scripted().pointer = r.center() - fw::Vector2(2.5f * pixelsPerUnit * i / 6.0f, 0.0f);
    Frames(1);
  }
  fw::Input::scripted().pointerButtons[0] = false;
  Frames(1);
  // One on from wherever the click left each platform: 1 to 2 on the desktop, 0 to 1 on the phone.
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(0), phone ? 1 : 2);
}

TEST_P(HubSceneTest, ReturnPressesNextAndEscapeQuitsOnThePhonesAndAsksOnTheDesktop) {
  const bool phone = GetParam() != fw::RuntimePlatform::kDesktop;
  Frames(2);
  Tap(fw::kKeyEscape);
  // The same key quits at once on a phone, while on the desktop it only opens the question.
  EXPECT_EQ(fw::Application::quitRequested(), phone);
  if (!phone) {
    ASSERT_TRUE(Asking());
    Tap(fw::kKeyEscape);  // Escape again is No
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(fw::Application::quitRequested());
    // Return on the question keeps playing: the focus starts on No.
    Tap(fw::kKeyEscape);
    ASSERT_TRUE(Asking());
    // The focus is checked a frame after the question opens, giving it time to move to No.
    Frames(1);
    EXPECT_EQ(fw::UiSystem::focused(), Confirm("NoButton"));
    Tap(fw::kKeyReturn);
    // Waits out the button's delay, so a Return that had reached Yes, or Next behind the question,
    // would show up in the checks below.
    Frames(8);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(fw::Application::quitRequested());
    EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kHubScene);
  }
  // Clears the phone's request, so both platforms go on to the Return key from the same state.
  fw::Application::ResetQuit();
  Tap(fw::kKeyReturn);
  // The focus starts on Next; its action follows the click sound by 0.2 s.
  Frames(8);
  EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kPreRaceScene);
}

// Plays the press and the release apart, since the two ends of one keystroke must not act twice:
// the stroke that closes the options may not also leave the hub.
TEST_P(HubSceneTest, TheBackKeyClosesTheOpenOptionsFirstAndOnlyThenLeaves) {
  const bool android = GetParam() == fw::RuntimePlatform::kAndroid;
  Frames(20);
  Click("OptionsButton");
  Frames(8);
  ASSERT_TRUE(Widget("Options")->activeSelf());
  // The press leaves nothing on Android while the panel is up; the release closes the panel.
  fw::Input::scripted().Press(fw::kKeyEscape);
  Frames(1);
  // Checked between press and release, as this is the moment at which Android would otherwise
  // leave.
  EXPECT_FALSE(fw::Application::quitRequested());
  fw::Input::scripted().Release(fw::kKeyEscape);
  Frames(1);
  EXPECT_FALSE(Widget("Options")->activeSelf());
  EXPECT_TRUE(fw::LogCapture::Contains("Close Options"));
  EXPECT_FALSE(fw::Application::quitRequested());
  // The release that closed the panel must not open the question as well.
  EXPECT_FALSE(Asking());
  // With nothing in front, Android's back key leaves on the press; the desktop asks first.
  fw::Input::scripted().Press(fw::kKeyEscape);
  Frames(1);
  EXPECT_EQ(fw::Application::quitRequested(), android);
  fw::Input::scripted().Release(fw::kKeyEscape);
  Frames(1);
  // Looked at once the whole stroke is over: the desktop is asking and has not quit, while Android
  // has quit without asking.
  EXPECT_EQ(Asking(), !android);
  EXPECT_EQ(fw::Application::quitRequested(), android);
}

TEST_P(HubSceneTest, TheDesktopsQuitButtonAsksAndYesQuits) {
  if (GetParam() != fw::RuntimePlatform::kDesktop) GTEST_SKIP() << "the phones have no Quit button";
  Frames(20);  // the buttons have glided in
  Click("QuitButton");
  Frames(8);
  ASSERT_TRUE(Asking());
  EXPECT_TRUE(fw::UiFocus::highlightShown());
  // The question covers the hub: a click on Next behind it does nothing.
  Click("NextButton");
  Frames(8);
  EXPECT_EQ(fw::SceneManager::activeSceneName(), RaceSchedule::kHubScene);
  EXPECT_FALSE(fw::Application::quitRequested());
  // No comes first, to show that the hub works again afterwards: its Quit button has to open the
  // question a second time.
  ClickAt(Confirm("NoButton"));
  Frames(8);
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(fw::Application::quitRequested());
  Click("QuitButton");
  Frames(8);
  ClickAt(Confirm("YesButton"));
  Frames(8);
  EXPECT_TRUE(fw::Application::quitRequested());
}

// Every row of the desktop's options is clear of the others and of Close, inside the panel, and the
// panel is clear of the screen's edges; every row has its label or heading.
TEST_P(HubSceneTest, TheDesktopOptionsRowsHaveRoomAndAHeadingEach) {
  if (GetParam() != fw::RuntimePlatform::kDesktop) GTEST_SKIP() << "the phones' panel has two rows";
  Frames(20);
  Click("OptionsButton");
  Frames(8);
  fw::GameObject* options = Widget("Options");
  // The layout is measured as placed on the fixture's 1280 by 720 screen, with 16 left free at
  // each edge.
  const fw::Rect panel = fw::UiPlacement(*options).rect;
  EXPECT_GE(panel.x, 16.0f);
  EXPECT_GE(panel.y, 16.0f);
  EXPECT_LE(panel.xMax(), 1280.0f - 16.0f);
  EXPECT_LE(panel.yMax(), 720.0f - 16.0f);
  std::vector<fw::GameObject*> buttons;
  for (auto* b : options->GetComponentsInChildren<fw::Button>()) buttons.push_back(b->gameObject());
  // Guards the checks below, which would pass on an empty list.
  ASSERT_GE(buttons.size(), 12u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const fw::Rect a = fw::UiPlacement(*buttons[i]).rect;
    EXPECT_TRUE(a.x >= panel.x && a.xMax() <= panel.xMax() && a.y >= panel.y && a.yMax() <= panel.yMax())
        << buttons[i]->name();
    // Starting at i + 1 compares each pair once and no button with itself.
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const fw::Rect b = fw::UiPlacement(*buttons[j]).rect;
      // The comparisons are strict, so buttons that just touch are allowed: one ending at 140 and
      // one starting at 140 do not overlap.
      const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
      EXPECT_FALSE(overlap) << buttons[i]->transform().parent()->gameObject()->name() << "/" << buttons[i]->name()
                            << " and " << buttons[j]->transform().parent()->gameObject()->name() << "/"
                            << buttons[j]->name();
    }
  }
  // Close has the bottom line to itself.
  const fw::Rect close = fw::UiPlacement(*Widget("Options/CloseButton")).rect;
  for (fw::GameObject* b : buttons)
    if (b != Widget("Options/CloseButton")) {
      // y counts upwards, so a button's lower edge above Close's upper edge means it is clear of
      // Close's line.
      EXPECT_GT(fw::UiPlacement(*b).rect.y, close.yMax()) << b->name();
    }
  // Each row is looked up by its own name, so a row that is missing altogether fails here too.
  for (const char* row :
       {"Master", "Music", "Effects", "Analytics", "Ghost", "Fullscreen", "FrameRate", "Difficulty", "Detail"})
    EXPECT_NE(Widget(std::string("Options/") + row + "/Label"), nullptr) << row;
}

}  // namespace
}  // namespace frostwake
