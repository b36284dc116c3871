/*
 * Drives the desktop hub's Controls page with scripted mouse and key input, then checks the
 * widgets, the stored preferences and the live key settings. The fixture loads the hub into its
 * own world and clicks through the options to the page, so a test starts with the page up. Input
 * takes effect only as the loop runs frames, which the helpers do. Key choices and text size
 * outlive the scene: some tests destroy the world, load the hub again and look up root anew to see
 * them kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/KeyBindings.h"
#include "game/frontend/CanvasHelper.h"
#include "game/frontend/DesktopSettings.h"
#include "game/frontend/HubControls.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// The desktop hub with its options open on the Controls page.
class HubControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    LoomDeck::Reset();
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    RegisterContent();
    // The scene can be loaded only once the content is registered and the world is current. The
    // subsystems are in the loop by then, ready for the first frame.
    ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
    root = fw::GameObject::Find("/Hub");
    ASSERT_NE(root, nullptr);
    controls = root->GetComponent<HubControls>();
    ASSERT_NE(controls, nullptr);
    Frames(20);  // the buttons have glided in
    Click("OptionsButton");
    Frames(8);
    Click("Options/ControlsButton");
    Frames(8);
  }
  // Input, the shared canvas state, the quit request, the scenes and the preferences are static,
  // so each is put back by hand. Otherwise a key bound in one test would still be bound in the
  // next.
  void TearDown() override {
    world.DestroyAll();
    fw::Input::Reset();
    CanvasHelper::ResetShared();
    fw::Application::ResetQuit();
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  // Paths start below the hub's safe area. A path that leads nowhere gives null, which Shown turns
  // into false and KeyLabel does not expect.
  fw::GameObject* Widget(const std::string& path) const {
    fw::Transform* t = root->transform().Find("Canvas/Safe area/" + path);
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) const {
    fw::GameObject* g = Widget(path);
    // Looks at the whole chain of parents, so a row whose own flag is on still counts as hidden
    // while its page is closed.
    return g && g->activeInHierarchy();
  }
  std::string KeyLabel(const char* row) const {
    return Widget(std::string("Options/Controls/") + row + "/KeyButton/Text")->GetComponent<fw::Text>()->text;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 30.0f);
  }
  // Clicks the way a player does, at the widget's centre. The assertion stops a click on a hidden
  // widget, but it returns from this helper only, and the test goes on.
  void Click(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path;
    fw::Rect r = Widget(path)->GetComponent<fw::RectTransform>()->screenRect();
    fw::Input::scripted().pointer = r.center();
    fw::Input::scripted().pointerButtons[0] = true;
    // Pressed for one frame and released in the next, since the UI sees the buttons only once a
    // frame.
    Frames(1);
    fw::Input::scripted().pointerButtons[0] = false;
    Frames(8);  // past the click's delay
  }
  // Press and release each get a frame of their own, so code that waits for either one sees it.
  void Tap(int key) {
    fw::Input::scripted().Press(key);
    Frames(1);
    fw::Input::scripted().Release(key);
    Frames(1);
  }

  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::GameObject* root = nullptr;
  HubControls* controls = nullptr;
};

// While the page is up the ordinary rows are hidden, and Back brings back the same list. The
// labels read here are the default keys.
TEST_F(HubControlsTest, ThePageCoversTheOptionsRowsUntilBack) {
  EXPECT_TRUE(Shown("Options/Controls"));
  for (const char* row : {"Options/CloseButton", "Options/Master", "Options/Detail", "Options/ControlsButton"})
    EXPECT_FALSE(Shown(row)) << row;
  EXPECT_EQ(KeyLabel("SteerLeft"), "A");
  EXPECT_EQ(KeyLabel("SteerRight"), "D");
  EXPECT_EQ(KeyLabel("Pause"), "Escape");
  Click("Options/Controls/BackButton");
  EXPECT_FALSE(Shown("Options/Controls"));
  for (const char* row : {"Options/CloseButton", "Options/Master", "Options/Detail", "Options/ControlsButton"})
    EXPECT_TRUE(Shown(row)) << row;
}

TEST_F(HubControlsTest, ClickAKeyThenPressTheNewOneAndTakenKeysAreRefused) {
  Click("Options/Controls/SteerLeft/KeyButton");
  EXPECT_TRUE(controls->isListening());
  EXPECT_NE(controls->message().find("Press a key"), std::string::npos) << controls->message();
  Frames(3);
  EXPECT_TRUE(controls->isListening());  // a mouse click is not a key
  // The key code is the lower-case character, while the label shows it as a capital.
  Tap('j');
  EXPECT_FALSE(controls->isListening());
  EXPECT_EQ(KeyLabel("SteerLeft"), "J");
  // The choice has to reach both places: the preference, for later visits, and the live input, for
  // steering now.
  EXPECT_EQ(fw::Prefs::GetInt(KeyBindings::kSteerLeftKey), 'j');
  EXPECT_EQ(fw::Input::steerLeftKey(), 'j');

  Click("Options/Controls/SteerRight/KeyButton");
  // J now belongs to the left. A refused key must leave the label, the live key and the
  // preferences as they were, so no entry for the right is stored.
  Tap('j');
  EXPECT_EQ(controls->message(), "J already steers left");
  EXPECT_EQ(KeyLabel("SteerRight"), "D");
  EXPECT_EQ(fw::Input::steerRightKey(), fw::kKeyD);
  EXPECT_FALSE(fw::Prefs::HasKey(KeyBindings::kSteerRightKey));

  Click("Options/Controls/Pause/KeyButton");
  Tap('p');
  EXPECT_EQ(KeyLabel("Pause"), "P");
  // The page keeps the choice on the hub's next visit.
  Click("Options/Controls/BackButton");
  // The old hub is destroyed and a new one built from the stored keys. Root is found again because
  // its old object is gone; controls still points at the old hub and must not be used from here
  // on.
  world.DestroyAll();
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  root = fw::GameObject::Find("/Hub");
  EXPECT_EQ(KeyLabel("SteerLeft"), "J");
  EXPECT_EQ(KeyLabel("Pause"), "P");
}

TEST_F(HubControlsTest, EscapeClosesTheOptionsWithThePageAndTheyOpenOnTheirRows) {
  // One Escape closes both the page and the options around it, and it must not count as a request
  // to quit.
  Tap(fw::kKeyEscape);
  Frames(2);
  EXPECT_FALSE(Shown("Options"));
  EXPECT_FALSE(fw::Application::quitRequested());
  Click("OptionsButton");
  EXPECT_TRUE(Shown("Options/CloseButton"));
  EXPECT_TRUE(Shown("Options/Master"));
  EXPECT_FALSE(Shown("Options/Controls"));
}

TEST_F(HubControlsTest, TextSizeScalesEveryTextOnTheCanvasAtOnceAndIsStored) {
  fw::Text* title = Widget("Options/Controls/Title")->GetComponent<fw::Text>();
  // Kept as a number before the change, as both sizes below are measured against it.
  const int normal = title->pixelSize();
  Click("Options/Controls/TextSize/LargeButton");
  EXPECT_EQ(fw::Prefs::GetInt(DesktopSettings::kTextSizeKey), static_cast<int>(DesktopSettings::TextSize::kLarge));
  // Pixel sizes are whole numbers, so the result may be up to a pixel off: 23 becomes 27.6, shown
  // as 27 or 28.
  EXPECT_NEAR(title->pixelSize(), normal * 1.2f, 1.0f);
  for (fw::Canvas* canvas : fw::Canvas::enabledCanvases()) EXPECT_FLOAT_EQ(canvas->textScale, 1.2f);
  Click("Options/Controls/TextSize/SmallButton");
  // Small scales the normal size, not the large one before it: 20 goes to 24 and then to 17, where
  // scaling on from 24 would give about 20.
  EXPECT_NEAR(title->pixelSize(), normal * 0.85f, 1.0f);
  // A screen made later takes the stored size.
  world.DestroyAll();
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  root = fw::GameObject::Find("/Hub");
  EXPECT_FLOAT_EQ(Widget("Options")->GetComponent<fw::RectTransform>()->canvas()->textScale, 0.85f);
}

}  // namespace
}  // namespace frostwake
