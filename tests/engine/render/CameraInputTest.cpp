// Camera mapping and the window's input feeding; neither needs a display.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/WindowInput.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

class CameraMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    World::SetCurrent(&world);
    Screen::SetSize(800, 600);
    GameObject* go = GameObject::Create("Camera");
    go->transform().SetPosition({1, 2, -10});
    go->transform().SetEulerAngles({10, 20, 0});
    camera = go->AddComponent<Camera>();
  }
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
    Screen::SetSize(1280, 720);
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraMapping, ScreenAndWorldPointsRoundTrip) {
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    for (Vector3 screen : {Vector3(400, 300, 5), Vector3(0, 0, 1), Vector3(799, 10, 250), Vector3(123, 456, 0.3f)}) {
      Vector3 world = camera->ScreenToWorldPoint(screen);
      Vector3 back = camera->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 1e-2f) << ortho;
      EXPECT_NEAR(back.y, screen.y, 1e-2f) << ortho;
      EXPECT_NEAR(back.z, screen.z, 1e-3f) << ortho;
    }
  }
}

TEST_F(CameraMapping, CentreLooksForwardAndRightIsRight) {
  const Transform& t = camera->transform();
  Vector3 ahead = t.position() + t.forward() * 20;
  Vector3 s = camera->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 400, 1e-2f);
  EXPECT_NEAR(s.y, 300, 1e-2f);
  EXPECT_NEAR(s.z, 20, 1e-3f);
  EXPECT_GT(camera->WorldToScreenPoint(ahead + t.right()).x, 400);
  EXPECT_GT(camera->WorldToScreenPoint(ahead + t.up()).y, 300);

  Ray ray = camera->ScreenPointToRay({400, 300, 0});
  EXPECT_TRUE(ray.direction == t.forward());
  EXPECT_NEAR((ray.origin - t.position()).magnitude(), camera->nearClipPlane, 1e-4f);
  // A ray through a corner passes through the world point shown there.
  Ray corner = camera->ScreenPointToRay({0, 600, 0});
  Vector3 p = camera->ScreenToWorldPoint({0, 600, 50});
  Vector3 toP = (p - corner.origin).normalized();
  EXPECT_TRUE(toP == corner.direction);
}

TEST_F(CameraMapping, ViewportRectAndMainCamera) {
  camera->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(camera->pixelWidth(), 400);
  EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
  Vector3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(centre.x, 600);
  EXPECT_FLOAT_EQ(centre.y, 450);

  EXPECT_EQ(Camera::main(), camera) << "without a tag the first camera";
  GameObject* other = GameObject::Create("Other");
  Camera* tagged = other->AddComponent<Camera>();
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), camera);
}

TEST(WindowInputFeed, KeysPointerAndControllerReachTheWindowDevice) {
  Input::Reset();
  WindowInput feed;
  struct {
    SDL_Keycode sdl;
    int code;
  } keys[] = {
      {SDLK_LEFT, kKeyLeftArrow}, {SDLK_RIGHT, kKeyRightArrow}, {SDLK_a, kKeyA},          {SDLK_d, kKeyD},
      {SDLK_ESCAPE, kKeyEscape},  {SDLK_RETURN, kKeyReturn},    {SDLK_SPACE, kKeySpace},  {SDLK_F1, kKeyF1},
      {SDLK_F11, kKeyF11},        {SDLK_UP, kKeyUpArrow},       {SDLK_7, kKeyAlpha0 + 7}, {SDLK_CAPSLOCK, kKeyNone}};
  for (auto k : keys) EXPECT_EQ(KeyCodeFromSdl(k.sdl), k.code) << SDL_GetKeyName(k.sdl);

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  feed.Handle(e, 800, 600, 1.0f);
  Input::BeginFrame(0.1f);
  EXPECT_TRUE(Input::GetKeyDown(kKeyLeftArrow));
  EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);
  e.type = SDL_KEYUP;
  feed.Handle(e, 800, 600, 1.0f);
  Input::BeginFrame(0.1f);
  EXPECT_TRUE(Input::GetKeyUp(kKeyLeftArrow));

  // Window coordinates run down from the top; the engine's pointer runs up from the bottom.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 0;
  feed.Handle(e, 800, 600, 2.0f);
  Input::BeginFrame(0.1f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 20);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 1198);

  // Stick events count only from the controller the feed opened (none here).
  e = SDL_Event{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = 30000;
  feed.Handle(e, 800, 600, 1.0f);
  EXPECT_EQ(Input::window().stickX, 0.0f);

  // Losing focus lets go of everything held.
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_d;
  feed.Handle(e, 800, 600, 1.0f);
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed.Handle(e, 800, 600, 1.0f);
  EXPECT_TRUE(Input::window().keysHeld.empty());
  EXPECT_FALSE(Input::window().pointerButtons[0]);
  Input::Reset();
}

}  // namespace
}  // namespace fw
