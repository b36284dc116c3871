/*
 * Renders the tutorial, pause, advert and splash screens and checks sampled pixels against the
 * layout the UI reports. SetUp opens a renderer at the parameter's size and puts a sky-coloured
 * camera in the world; the tests then build a race with StartRace or load a scene, call Draw, and
 * look up widgets to learn where to sample. Colours are tested by ranges or tolerances, since
 * blending and smoothed letter edges shift exact values. Without a renderer or the font the tests
 * are skipped, not failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/RaceObject.h"
#include "content/ui/UiKit.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/race/GamePause.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "game/services/LoomDeckAdPanel.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineState.h"
#include "support/RenderFixture.h"

namespace frostwake {
namespace {

// The race's panels drawn by the real renderer over a plain sky, at the game's size and on a wide
// phone-shaped window. FROSTWAKE_KEEP_PICTURES=DIR keeps the pictures.
class HudPanelsRenderTest : public ::testing::TestWithParam<fw::Vector2> {
 protected:
  // GTEST_SKIP returns from here at once, so nothing below it runs and the test body is left out.
  // TearDown still runs.
  void SetUp() override {
    testsupport::ResetEngineState();
    width = static_cast<int>(GetParam().x);
    height = static_cast<int>(GetParam().y);
    if (!render.Open(width, height, "Frostwake panels test")) GTEST_SKIP() << render.whyNot();
    if (!fw::Font::Default(true)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    render.AttachTo(loop);
    RegisterContent();
    GameRace::sLapCount = 5;
    fw::GameObject* sky = fw::GameObject::Create("Sky");
    sky->AddComponent<fw::Camera>()->backgroundColor = fw::Camera::kSkyColor;
  }
  void TearDown() override {
    // When the renderer never opened, SetUp stopped before changing the platform, world or race
    // settings restored below.
    if (!render.isOpen()) return;
    // The loop shuts down while the renderer attached to it is still open.
    loop.Shutdown();
    render.Close();
    LoomDeck::Reset();
    GameRace::sLapCount = 0;
    GameRace::sIsGate = false;
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Input::Reset();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  // A race with its HUD; the tutorial flags say which panel it opens with.
  void StartRace(bool isGate, bool gateShown, bool raceShown) {
    // The race kind and tutorial flags are set before the race object and player are built,
    // because they decide which panel opens.
    GameRace::sIsGate = isGate;
    RaceSchedule::SetIsTutorialGateShown(gateShown);
    RaceSchedule::SetIsTutorialRaceShown(raceShown);
    BuildRaceObject();
    fw::GameObject* racer = fw::GameObject::Create("Racer");
    racer->AddComponent<Vehicle>();
    // The HUD comes from the player component, so there is none until a Player has been added.
    hud = racer->AddComponent<Player>()->hud();
    ASSERT_NE(hud, nullptr);
  }
  fw::Texture2DPtr Draw(const std::string& name) {
    // The picture is returned whether or not it is kept. A kept one carries its size, as in
    // tutorial_gate_1280x720.png, so the two parameter runs do not overwrite each other.
    fw::Texture2DPtr picture = render.Frame();
    if (const char* keep = std::getenv("FROSTWAKE_KEEP_PICTURES"))
      picture->WritePNG(std::string(keep) + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) +
                        ".png");
    return picture;
  }
  void TapKey(int key) {
    fw::Input::scripted().Press(key);
    loop.Frame(1.0f / 30.0f);
    fw::Input::scripted().Release(key);
    loop.Frame(1.0f / 30.0f);
  }
  // Fractions are cut off, so a point at 552.8 reads pixel 552.
  static fw::Color32 At(const fw::Texture2D& picture, fw::Vector2 p) {
    return picture.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static fw::Vector2 Centre(const fw::GameObject& widget) { return fw::UiPlacement(widget).rect.center(); }
  // The button's own colour shows at its middle-left, clear of its label.
  static fw::Color32 ButtonFace(const fw::Texture2D& picture, const fw::GameObject& button) {
    // Samples 6% of the width in from the left edge: a button 200 wide starting at x = 540 is read
    // at x = 552, halfway up.
    fw::Rect r = fw::UiPlacement(button).rect;
    return At(picture, {r.x + r.width * 0.06f, r.center().y});
  }
  // A range for each channel: (240, 140, 40) passes, while white fails on green and blue.
  static bool IsOrange(fw::Color32 p) { return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 70; }
  // All three channels must be bright, so the half-blended edge pixels of a letter over a dark
  // panel do not count.
  static bool IsWhite(fw::Color32 p) { return p.r > 220 && p.g > 220 && p.b > 220; }
  // Whether white text shows somewhere inside a widget.
  static bool HasWhite(const fw::Texture2D& picture, const fw::GameObject& widget) {
    // Scans the widget's rectangle and stops at the first white pixel. It proves that some text
    // was drawn, not which words, so compare the Text component when the wording matters.
    fw::Rect r = fw::UiPlacement(widget).rect;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (IsWhite(picture.GetPixel32(x, y))) return true;
    return false;
  }

  int width = 0, height = 0;
  testsupport::RenderFixture render;
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  // Set by StartRace and not owned here. It stays null in a test that starts no race, and
  // world.DestroyAll() leaves it stale until the next StartRace.
  fw::GameObject* hud = nullptr;
};

TEST_P(HudPanelsRenderTest, TutorialPanelsShowTheirTextAndButtons) {
  // The three flags go to StartRace in this order, and panel is the path below the HUD that must
  // then be active.
  struct Case {
    const char* name;
    bool isGate, gateShown, raceShown;
    const char* panel;
  };
  // A gate race with neither tutorial seen opens the controls panel; with the race tutorial
  // already seen it opens the gate panel. An ordinary race with only the gate tutorial seen opens
  // the race panel.
  const Case cases[] = {{"tutorial_controls", true, false, false, "Canvas/Safe area/TutorialControls"},
                        {"tutorial_gate", true, false, true, "Canvas/Safe area/TutorialGate"},
                        {"tutorial_race", false, true, false, "Canvas/Safe area/TutorialRace"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's race and HUD, so that only this case's panel can be in the
    // picture.
    world.DestroyAll();
    StartRace(c.isGate, c.gateShown, c.raceShown);
    fw::Texture2DPtr picture = Draw(c.name);
    fw::GameObject* panel = hud->FindChild(c.panel);
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(IsOrange(ButtonFace(*picture, *panel->FindChild("CloseButton"))));
    EXPECT_TRUE(HasWhite(*picture, *panel->FindChild("Title")));
    EXPECT_TRUE(HasWhite(*picture, *panel->FindChild("Body")));
    // The text stays inside the panel on every window shape.
    fw::Rect p = fw::UiPlacement(*panel).rect, body = fw::UiPlacement(*panel->FindChild("Body")).rect;
    EXPECT_GE(body.x, p.x);
    EXPECT_LE(body.xMax(), p.xMax());
  }
}

TEST_P(HudPanelsRenderTest, PausePanelDimsTheRaceAndShowsItsFourButtons) {
  StartRace(true, false, false);
  // The reference pixel is taken before pausing, with the tutorial panel already up, so the later
  // difference comes from the pause alone.
  fw::Color32 before = Draw("pause_before")->GetPixel32(width / 2, 4);
  // Over the tutorial panel, which takes Escape itself: the window loses the keyboard.
  world.SendApplicationFocus(false);
  // Must hold before the panel is fetched through GamePause::sInstance below.
  ASSERT_TRUE(GamePause::IsPaused());
  fw::Texture2DPtr picture = Draw("pause_panel");
  fw::GameObject* panel = GamePause::sInstance->panel()->FindChild(GamePause::kPanelPath);
  EXPECT_TRUE(IsOrange(ButtonFace(*picture, *panel->FindChild("ResumeButton"))));
  for (const char* button : {"ResumeButton", "RestartButton", "HubButton", "QuitButton"})
    EXPECT_TRUE(HasWhite(*picture, *panel->FindChild(button))) << button;
  // The sky above the panel is dimmed.
  fw::Color32 after = picture->GetPixel32(width / 2, 4);
  // Blue has to fall by more than 40: from 200 it must reach 159 or less.
  EXPECT_LT(after.b + 40, before.b);
}

TEST_P(HudPanelsRenderTest, TheAdvertIsOneButtonOverTheScreenWithItsLine) {
  StartRace(false, true, true);                                 // the advert lies over whatever is on the screen
  fw::Application::SetPlatform(fw::RuntimePlatform::kAndroid);  // the phones' advert: the desktop has none
  // The callback is empty because nothing presses the advert here; LoomDeck::Reset in TearDown
  // clears it up.
  LoomDeck::ShowAd("{loomdeck:ad.startlevel}", [] {});
  fw::Texture2DPtr picture = Draw("advert_panel");
  // Looked up after Draw, once a frame has been rendered with the advert requested.
  auto* advert = world.FindObjectOfType<LoomDeckAdPanel>();
  ASSERT_NE(advert, nullptr);
  fw::GameObject* button = advert->gameObject()->FindChild(LoomDeckAdPanel::kButtonPath);
  EXPECT_TRUE(HasWhite(*picture, *advert->gameObject()->FindChild(LoomDeckAdPanel::kTextPath)));
  // The night-blue button covers the sky right up to its thin dark frame at the screen's edge.
  fw::Color32 night = fw::Color32::FromColor(ui::kBackdropColor);
  fw::Color32 sky = fw::Color32::FromColor(fw::Camera::kSkyColor);
  // Two opposite corners, 40 pixels in from the edges: (40, 40) and (1240, 680) at 1280 by 720.
  // Both lie well within the button.
  for (fw::Vector2 at : {fw::Vector2{40, 40}, fw::Vector2{width - 40.0f, height - 40.0f}}) {
    fw::Color32 inner = picture->GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
    // Red and blue must each be more than 60 below the sky's, so a see-through or absent button
    // fails.
    EXPECT_LT(inner.r + 60, sky.r);
    EXPECT_LT(inner.b + 60, sky.b);
    EXPECT_NEAR(inner.b, night.b, 40);
  }
  // Four pixels in, which falls in the frame between the screen's edge and the button.
  fw::Color32 frame = picture->GetPixel32(4, 4);
  EXPECT_LT(frame.b + 60, sky.b);  // dimmed, not night blue
  // Adds the blue and green differences: 6 and 5 make 11 and pass, while 5 and 5 do not.
  EXPECT_GT(std::abs(frame.b - night.b) + std::abs(frame.g - night.g), 10);
  EXPECT_NE(button, nullptr);
}

TEST_P(HudPanelsRenderTest, SplashShowsTheTitleOnTheNightBlueBackdrop) {
  // Clears away the Sky camera from SetUp, so the backdrop in the picture has to come from the
  // splash scene itself.
  world.DestroyAll();
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, kFirstScene));
  fw::Texture2DPtr picture = Draw("splash");
  fw::GameObject* title = fw::GameObject::Find("/Splash screen/Canvas/Safe area/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<fw::Text>()->text, "FROSTWAKE");
  EXPECT_TRUE(HasWhite(*picture, *title));
  fw::Color32 corner = picture->GetPixel32(4, 4);
  fw::Color32 night = fw::Color32::FromColor(ui::kBackdropColor);
  // Much tighter than the advert's tolerance of 40, because here the plain backdrop is expected at
  // the corner.
  EXPECT_NEAR(corner.r, night.r, 2);
  EXPECT_NEAR(corner.b, night.b, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudPanelsRenderTest, ::testing::Values(fw::Vector2{1280, 720}, fw::Vector2{2340, 1080}),
                         [](const auto& info) {
                           // Gives names such as 1280x720. The casts matter: std::to_string on a
                           // float would add a decimal point, which GoogleTest does not accept in
                           // a test name.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace frostwake
