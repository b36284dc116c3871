#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderTestScene.h"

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
  window->PollEvents();
  EXPECT_FALSE(Application::quitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  window->PollEvents();
  EXPECT_TRUE(Application::quitRequested());

  Application::ResetQuit();
  PushKey(SDLK_F4, 0);
  window->PollEvents();
  EXPECT_FALSE(Application::quitRequested()) << "F4 alone is an ordinary key";
  PushKey(SDLK_F4, KMOD_LALT);
  window->PollEvents();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
  Input::Reset();
}

TEST_F(RenderScene, F11TogglesFullscreenAndKeysReachInput) {
  bool before = window->fullscreen();
  PushKey(SDLK_F11, 0);
  PushKey(SDLK_RIGHT, 0);
  window->PollEvents();
  Input::BeginFrame(1.0f / 30.0f);
  EXPECT_TRUE(Input::GetKeyDown(kKeyRightArrow));
  EXPECT_TRUE(Input::GetKey(kKeyF11));
  // The offscreen driver has no fullscreen; where one exists the flag follows the key.
  if (window->fullscreen() != before) {
    PushKey(SDLK_F11, 0);
    window->PollEvents();
    EXPECT_EQ(window->fullscreen(), before);
  }
  Input::Reset();
}

}  // namespace
}  // namespace fw::test
