// Drawing between two game frames: every drawn transform at a point between its last two poses,
// exactly the frame before at alpha 0 and exactly the last frame at 1, halfway at 0.5; what did not
// move, jumped far, or was moved for the drawing itself draws as it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ContactShadows.h"
#include "engine/render/FrameBlend.h"
#include "engine/render/RenderTestScene.h"

namespace fw {
namespace {

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

class FrameBlendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
  }
  void TearDown() override {
    ContactShadows::Clear();
    world.DestroyAll();
    World::SetCurrent(nullptr);
  }
  Transform& AddMesh(const char* inName, Vector3 inAt, Transform* inParent = nullptr) {
    GameObject* go = GameObject::Create(inName, inParent ? inParent->gameObject() : nullptr);
    go->transform().SetPosition(inAt);
    go->AddComponent<MeshFilter>()->mesh = test::MakeCube();
    go->AddComponent<MeshRenderer>(std::make_shared<Material>(Color::white(), false));
    return go->transform();
  }
  World world;
  FrameBlend blend;
};

// Drawn after the second frame (between the two), or inside it before it is captured: the same.
TEST_F(FrameBlendTest, AMovedTransformDrawsBetweenItsLastTwoFramesExactAtEitherEnd) {
  for (const bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "in the frame" : "between frames");
    Transform& ski = AddMesh("Ski", {0, 0, 0});
    Transform& pole = AddMesh("Pole", {0, 0, 0}, &ski);
    pole.SetLocalPosition({0, 1, 0});
    Transform& rock = AddMesh("Rock", {5, 0, 5});
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
    ContactShadows::Set({{{0, 2, 0}}});
    blend.Clear();
    blend.Capture(world, 1.0f / 30.0f);
    const Matrix4x4 before = ski.localToWorldMatrix(), poleBefore = pole.localToWorldMatrix();
    const Vector3 camBefore = cam->transform().position();

    ski.SetPositionAndRotation({4, 2, 0}, Quaternion::Euler(0, 90, 0));
    cam->transform().SetPosition({4, 10, -20});
    ContactShadows::Set({{{4, 4, 0}}});
    if (!inFrame) blend.Capture(world, 1.0f / 30.0f);
    blend.SetInFrame(inFrame);

    const struct {
      float alpha;
      Vector3 at;
      float yaw;
    } cases[] = {{0.0f, {0, 0, 0}, 0}, {0.25f, {1, 0.5f, 0}, 22.5f}, {0.5f, {2, 1, 0}, 45}, {1.0f, {4, 2, 0}, 90}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.alpha);
      blend.SetAlpha(c.alpha);
      const Matrix4x4 drawn = blend.MatrixOf(ski);
      EXPECT_TRUE(drawn.GetPosition() == c.at);
      EXPECT_NEAR(blend.RotationOf(ski).eulerAngles().y, c.yaw, 1e-3f);
      // The pole rides with the ski: a metre above it, turned with it.
      EXPECT_TRUE(blend.MatrixOf(pole).GetPosition() == c.at + Vector3(0, 1, 0));
      EXPECT_TRUE(blend.PositionOf(cam->transform()) == Vector3::Lerp(camBefore, {4, 10, -20}, c.alpha));
      EXPECT_TRUE(blend.Casters()[0].position == Vector3::Lerp({0, 2, 0}, {4, 4, 0}, c.alpha));
      EXPECT_TRUE(SameMatrix(blend.MatrixOf(rock), rock.localToWorldMatrix()));
    }
    // The frames themselves, to the bit.
    blend.SetAlpha(0.0f);
    EXPECT_TRUE(SameMatrix(blend.MatrixOf(ski), before));
    EXPECT_TRUE(SameMatrix(blend.MatrixOf(pole), poleBefore));
    blend.SetAlpha(1.0f);
    EXPECT_TRUE(SameMatrix(blend.MatrixOf(ski), ski.localToWorldMatrix()));
    world.DestroyAll();
  }
  blend.SetAlpha(0.5f);
  blend.Capture(world, 1.0f / 30.0f);
  EXPECT_NEAR(blend.secondsBack(), 0.5f / 30.0f, 1e-7f);
}

TEST_F(FrameBlendTest, AJumpANewcomerAndAMoveMadeForTheDrawingDrawAsTheyStand) {
  Transform& racer = AddMesh("Racer", {0, 0, 0});
  Transform& freeCamera = AddMesh("Free camera", {0, 0, 0});
  Transform& flown = AddMesh("Flown", {0, 0, 0});
  blend.Capture(world, 1.0f / 30.0f);
  racer.SetPosition({FrameBlend::kMaxSweep + 1.0f, 0, 0});  // set back on the track
  freeCamera.SetPosition({1, 0, 0});
  flown.SetPosition({1, 0, 0});
  Transform& newcomer = AddMesh("Newcomer", {3, 0, 0});
  blend.Capture(world, 1.0f / 30.0f);
  freeCamera.SetPosition({2, 0, 0});  // after the frame, for the picture only
  flown.SetPosition({2, 0, 0});       // the same, and said so, as a free camera does
  blend.DrawAsItStands(&flown);
  blend.SetAlpha(0.5f);
  for (bool inFrame : {false, true}) {
    blend.SetInFrame(inFrame);
    EXPECT_TRUE(SameMatrix(blend.MatrixOf(flown), flown.localToWorldMatrix())) << inFrame;
  }
  blend.SetInFrame(false);
  for (Transform* t : {&racer, &freeCamera, &newcomer}) {
    SCOPED_TRACE(t->gameObject()->name());
    EXPECT_TRUE(SameMatrix(blend.MatrixOf(*t), t->localToWorldMatrix()));
  }
}

using BlendedPicture = test::RenderScene;

// On screen: the pictures between two frames differ from each other and from both frames, the ends are
// the frames' own pictures, and a frame drawn in itself at an alpha is the picture drawn after it there.
TEST_F(BlendedPicture, PicturesBetweenTwoGameFramesShowTheMotionAndTheEndsAreTheFrames) {
  AddCamera({0, 0, -8});
  MeshRenderer* cube = AddMesh("Cube", test::MakeCube(1.0f), std::make_shared<Material>(Color::red(), false));
  RenderSystem& renderer = *render.renderer();
  renderer.SetBlending(true);
  cube->transform().SetPosition({-2, 0, 0});
  const Texture2DPtr first = Frame();
  cube->transform().SetPosition({2, 0, 0});
  renderer.blend().SetAlpha(0.5f);
  const Texture2DPtr halfInFrame = Frame();
  auto drawAt = [&](float inAlpha) {
    renderer.blend().SetAlpha(inAlpha);
    renderer.DrawBetweenFrames();
    return renderer.CaptureScreen();
  };
  auto same = [](const Texture2DPtr& a, const Texture2DPtr& b) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color32 p = a->GetPixel32(x, y), q = b->GetPixel32(x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
      }
    return true;
  };
  const Texture2DPtr atStart = drawAt(0.0f), quarter = drawAt(0.25f), half = drawAt(0.5f), atEnd = drawAt(1.0f);
  renderer.blend().SetAlpha(1.0f);
  const Texture2DPtr second = Frame();  // nothing moved since: the second frame as it stands
  EXPECT_TRUE(same(atStart, first));
  EXPECT_TRUE(same(atEnd, second));
  EXPECT_TRUE(same(half, halfInFrame));
  EXPECT_FALSE(same(quarter, half));
  EXPECT_FALSE(same(half, first));
  EXPECT_FALSE(same(half, second));
  // Halfway, the cube is in the middle of the picture, where neither frame had it.
  EXPECT_TRUE(test::Near(half->GetPixel32(kWidth / 2, kHeight / 2), Color::red()));
  EXPECT_FALSE(test::Near(first->GetPixel32(kWidth / 2, kHeight / 2), Color::red()));
  EXPECT_FALSE(test::Near(second->GetPixel32(kWidth / 2, kHeight / 2), Color::red()));
}

}  // namespace
}  // namespace fw
