#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fw::test {
namespace {

void PushKey(SDL_Keycode key, Uint16 mod, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

TEST_F(RenderScene, CloseRequestsAndAltF4QuitTheApplication) {
  Application::ResetQuit();
  render.window()->PollEvents();
  EXPECT_FALSE(Application::quitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  render.window()->PollEvents();
  EXPECT_TRUE(Application::quitRequested());

  Application::ResetQuit();
  PushKey(SDLK_F4, 0);
  render.window()->PollEvents();
  EXPECT_FALSE(Application::quitRequested()) << "F4 alone is an ordinary key";
  PushKey(SDLK_F4, KMOD_LALT);
  render.window()->PollEvents();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
  Input::Reset();
}

TEST_F(RenderScene, TheWindowReportsTheLastChangeOfKeyboardFocusOnce) {
  render.window()->PollEvents();
  render.window()->TakeFocusChange();  // whatever the window manager did at opening
  auto push = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  render.window()->PollEvents();
  EXPECT_EQ(render.window()->TakeFocusChange(), -1);
  EXPECT_EQ(render.window()->TakeFocusChange(), 0);
  // Away and back within one poll: the game sees where it ended.
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  render.window()->PollEvents();
  EXPECT_EQ(render.window()->TakeFocusChange(), 1);
  Input::Reset();
}

TEST_F(RenderScene, F11FlipsTheFullScreenSettingAndKeysReachInput) {
  Screen::SetFullScreen(false);
  PushKey(SDLK_F11, 0);
  PushKey(SDLK_RIGHT, 0);
  render.window()->PollEvents();
  Input::BeginFrame(1.0f / 30.0f);
  EXPECT_TRUE(Input::GetKeyDown(kKeyRightArrow));
  EXPECT_TRUE(Input::GetKey(kKeyF11));
  // The key and an options toggle share the one setting; a hidden window keeps its size either way,
  // as its pictures must.
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_FALSE(render.window()->fullscreen());
  EXPECT_EQ(render.window()->drawableWidth(), kWidth);
  render.window()->ToggleFullscreen();
  EXPECT_FALSE(Screen::fullScreen());
  Input::Reset();
}

// A window to play in fills the screen when the setting says so; the screen size, and with it every
// canvas's layout, follows.
TEST(PlayWindow, FollowsTheFullScreenSettingBothWays) {
  World world;
  World::SetCurrent(&world);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* bar = GameObject::Create("Bar", canvas);
  RectTransform* barRect = bar->AddComponent<RectTransform>();
  barRect->Place({1, 0}, {200, 100});
  barRect->pivot = {1, 0};
  std::string error;
  Screen::SetFullScreen(false);
  std::unique_ptr<Window> window = Window::Open({320, 240, false, "Frostwake test"}, error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  // The X server answers in its own time: poll until the size arrives (or give up after ten seconds: a loaded X server
  // is slow).
  auto pollUntil = [&](int width) {
    for (int i = 0; i < 1000 && Screen::width() != width; ++i) {
      window->PollEvents();
      SDL_Delay(10);
    }
  };
  Screen::SetFullScreen(true);
  pollUntil(desktop.w);
  EXPECT_TRUE(window->fullscreen());
  EXPECT_EQ(Screen::width(), desktop.w);
  EXPECT_EQ(Screen::height(), desktop.h);
  EXPECT_FLOAT_EQ(UiPlacement(*bar).rect.xMax(), static_cast<float>(desktop.w)) << "still in the corner";
  EXPECT_GT(window->refreshRate(), 0);
  Screen::SetFullScreen(false);
  pollUntil(320);
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  EXPECT_FLOAT_EQ(UiPlacement(*bar).rect.xMax(), 320.0f);
  window.reset();
  world.DestroyAll();
  World::SetCurrent(nullptr);
  Screen::SetSize(1280, 720);
  Input::Reset();
}

}  // namespace
}  // namespace fw::test
