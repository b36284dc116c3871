// Camera mapping between screen and world; no display needed.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

// Puts one camera into a world of its own, with a screen size that gives round numbers: the middle
// of 800 x 600 is (400, 300).
class CameraMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    World::SetCurrent(&world);
    Screen::SetSize(800, 600);
    GameObject* go = GameObject::Create("Camera");
    // Moved and turned away from the origin, so that a mapping which ignored the camera's
    // placement would fail.
    go->transform().SetPosition({1, 2, -10});
    go->transform().SetEulerAngles({10, 20, 0});
    camera = go->AddComponent<Camera>();
  }
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
    // The screen size is static and outlives the test, so it is set back for the ones that follow.
    Screen::SetSize(1280, 720);
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraMapping, ScreenAndWorldPointsRoundTrip) {
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    // x and y are pixels and z is the distance ahead of the camera. The samples cover the middle,
    // a corner, a far point near the right edge and one very close.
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
  // Checks the directions, which a mirrored mapping would get wrong even with the centre right: x
  // grows to the right and y upwards.
  EXPECT_GT(camera->WorldToScreenPoint(ahead + t.right()).x, 400);
  EXPECT_GT(camera->WorldToScreenPoint(ahead + t.up()).y, 300);

  Ray ray = camera->ScreenPointToRay({400, 300, 0});
  EXPECT_TRUE(ray.direction == t.forward());
  // The ray starts on the near plane, not at the camera's own position.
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
  // The view is 400 x 300 pixels, and halving both sides leaves the aspect as it was.
  EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
  Vector3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 1});
  // The view begins at half the screen, so its middle lies at 0.5 + 0.5 * 0.5 = 0.75: 600 of 800
  // across and 450 of 600 up.
  EXPECT_FLOAT_EQ(centre.x, 600);
  EXPECT_FLOAT_EQ(centre.y, 450);

  EXPECT_EQ(Camera::main(), camera) << "without a tag the first camera";
  GameObject* other = GameObject::Create("Other");
  Camera* tagged = other->AddComponent<Camera>();
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  other->SetActive(false);
  // A tagged camera that is switched off no longer counts, and the untagged one takes over again.
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
}  // namespace fw
