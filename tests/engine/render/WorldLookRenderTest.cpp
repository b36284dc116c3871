// The sky, the sea and the racers' contact shadows as drawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/render/ContactShadows.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/SkyPass.h"

namespace fw::test {
namespace {

class WorldLookRenderTest : public RenderScene {
 protected:
  void TearDown() override {
    ContactShadows::Clear();
    RenderScene::TearDown();
  }
  static int Brightness(Color32 c) { return c.r + c.g + c.b; }
};

TEST_F(WorldLookRenderTest, AContactShadowDarkensTheReceiverBelowTheCasterOnly) {
  Camera* camera = AddCamera({0, 0, -5});
  camera->backgroundColor = Color::black();
  auto material = std::make_shared<Material>(Color::white());
  MeshRenderer* wall = AddMesh("Ground", MakeQuad(6.0f), material);
  ContactShadows::Set({{Vector3(0, 0, -1), 1.0f}});  // one metre in front of the quad, over its middle

  material->SetFloat("_ReceiveShadows", 1.0f);
  Texture2DPtr shaded = Frame();
  const Color32 middle = shaded->GetPixel32(kWidth / 2, kHeight / 2);
  const Color32 aside = shaded->GetPixel32(kWidth / 2 + 30, kHeight / 2);
  EXPECT_LT(Brightness(middle), Brightness(aside) * 3 / 4);

  material->SetFloat("_ReceiveShadows", 0.0f);
  Texture2DPtr plain = Frame();
  EXPECT_TRUE(Near(plain->GetPixel32(kWidth / 2, kHeight / 2), aside.ToColor()));
  (void)wall;
}

// Flat ground in the XZ plane, cells a side: a fine one is drawn in many pieces.
MeshPtr MakeGround(float size, int cells) {
  auto m = std::make_shared<Mesh>();
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i)
      m->vertices.push_back(Vector3((i / float(cells) - 0.5f) * size, 0.0f, (j / float(cells) - 0.5f) * size));
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const int a = j * (cells + 1) + i;
      m->triangles.insert(m->triangles.end(), {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2});
    }
  m->uv.assign(m->vertices.size(), Vector2(0, 0));
  m->RecalculateNormals();
  return m;
}

// Opaque receivers get their blobs from a pass of their own, blended ones in their own shading: both must
// show the same blob, fog and all, whether the ground below the caster is known or not, and whether the
// ground is one piece or many that the blob's pass picks from.
TEST_F(WorldLookRenderTest, AContactShadowLooksTheSameOnOpaqueAndBlendedReceiversInFog) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.3f, 0.5f, 0.9f);
  RenderSettings::fogStartDistance = 2.0f;
  RenderSettings::fogEndDistance = 14.0f;
  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform().LookAt(Vector3(0.3f, -1.0f, 0.4f));
  sunObject->AddComponent<Light>();
  AddCamera({0, 4, -6});
  auto material = std::make_shared<Material>(Color(0.9f, 0.8f, 0.6f));
  material->SetFloat("_ReceiveShadows", 1.0f);
  material->cullBack = false;
  MeshFilter* filter = AddMesh("Ground", MakeGround(12.0f, 1), material)->GetComponent<MeshFilter>();
  for (auto [cells, groundBelow] : {std::pair{1, 0.75f}, {1, -1.0f}, {48, 0.75f}, {48, -1.0f}}) {
    SCOPED_TRACE(std::to_string(cells) + " cells, ground below " + std::to_string(groundBelow));
    filter->mesh = MakeGround(12.0f, cells);
    ContactShadows::Set({{Vector3(0.4f, 0.75f, 0.3f), 1.5f, Vector3::up(), groundBelow}});
    material->transparent = false;
    Texture2DPtr opaque = Frame();
    material->transparent = true;
    Texture2DPtr blended = Frame();
    ContactShadows::Clear();
    material->transparent = false;
    Texture2DPtr plain = Frame();
    int darker = 0;
    for (int y = 4; y < kHeight; y += 6)
      for (int x = 4; x < kWidth; x += 6) {
        const Color32 a = opaque->GetPixel32(x, y);
        ASSERT_TRUE(Near(a, blended->GetPixel32(x, y).ToColor(), 4)) << x << "," << y;
        if (Brightness(a) < Brightness(plain->GetPixel32(x, y)) - 30) ++darker;
      }
    EXPECT_GT(darker, 10);  // a blob there is
  }
}

TEST_F(WorldLookRenderTest, TheSeaMirrorsTheSkyAtAGrazingAngleAndShowsItsDepthBelow) {
  RenderSettings::fog = false;
  RenderSettings::skyHorizon = Color(0.9f, 0.9f, 0.9f);
  RenderSettings::skyZenith = Color(0.8f, 0.8f, 0.8f);
  auto sea = std::make_shared<Material>(Color(0.0f, 0.1f, 0.3f));
  sea->SetFloat("_Water", 1.0f);
  sea->cullBack = false;
  MeshPtr plane = MakeQuad(400.0f);
  for (Vector3& p : plane->vertices) p = Vector3(p.x, 0.0f, p.y);  // lay the quad flat on the sea's level
  AddMesh("Ocean", plane, sea);

  Camera* camera = AddCamera({0, 30, 0}, {0, 0, 0.01f});  // straight down
  Color32 below = Frame()->GetPixel32(kWidth / 2, kHeight / 2);
  camera->transform().SetPosition({0, 2, -150});
  camera->transform().LookAt({0, 0, 150});  // along the surface
  Color32 grazing = Frame()->GetPixel32(kWidth / 2, kHeight / 2 - 10);
  EXPECT_LT(Brightness(below), 200);        // the water's own deep colour
  EXPECT_GT(Brightness(grazing), 2 * 190);  // mostly sky
  EXPECT_GT(below.b, below.r);
}

// Over a sea that reaches past the far plane the sky leaves out what the sea covers: the picture stays the same,
// from above the sea, tilted or rolled, and from below it, where the sky is drawn whole.
TEST_F(WorldLookRenderTest, TheSkyLeavesOutOnlyWhatTheSeaBelowItCovers) {
  RenderSettings::fog = false;
  // The two pictures of a pose are drawn a frame apart: clouds and waves would move between them.
  RenderSettings::cloudCover = 0.0f;
  RenderSettings::waveHeight = 0.0f;
  auto sea = std::make_shared<Material>(Color(0.0f, 0.1f, 0.3f));
  sea->SetFloat("_Water", 1.0f);
  MeshPtr plane = MakeQuad(4000.0f);
  for (Vector3& p : plane->vertices) p = Vector3(p.x, 0.0f, p.y);
  AddMesh("Ocean", plane, sea);
  SkyPass sky;
  render.renderer()->AddPass(&sky, RenderStage::kAfterOpaque);
  Camera* camera = AddCamera({0, 2, 0}, {0, 0, 1});
  camera->farClipPlane = 1500.0f;
  struct Pose {
    Vector3 position, forward, up;
  };
  const Pose poses[] = {
      {{0, 2, 0}, {0, 0, 1}, {0, 1, 0}},          // the horizon across the middle
      {{5, 40, 0}, {0.3f, -0.4f, 1}, {0, 1, 0}},  // from high up, looking down at it
      {{0, 3, 0}, {1, 0.05f, 1}, {0.4f, 1, 0}},   // rolled
      {{0, -2, 0}, {0, 0.2f, 1}, {0, 1, 0}},      // below the surface
  };
  for (const Pose& pose : poses) {
    camera->transform().SetPositionAndRotation(pose.position, Quaternion::LookRotation(pose.forward, pose.up));
    sky.SetFloor(std::nullopt);
    Texture2DPtr whole = Frame();
    sky.SetFloor(0.0f);
    Texture2DPtr cut = Frame();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_TRUE(Near(cut->GetPixel32(x, y), whole->GetPixel32(x, y).ToColor(), 2))
            << "from " << pose.position.y << " high, pixel " << x << "," << y;
  }
  // Straight down from above, the sea covers all of the view: no sky to draw.
  camera->transform().SetPositionAndRotation({0, 30, 0}, Quaternion::LookRotation({0, -1, 0.01f}, Vector3::up()));
  const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
  EXPECT_TRUE(SkyPass::Outline(viewProjection.inverse(), camera->transform().position(), 0.0f).empty());
  render.renderer()->RemovePass(&sky);
}

TEST_F(WorldLookRenderTest, TheSkyRunsFromHorizonToZenithWithTheSunInIt) {
  RenderSettings::skyHorizon = Color(1.0f, 0.6f, 0.3f);
  RenderSettings::skyZenith = Color(0.1f, 0.2f, 0.6f);
  RenderSettings::cloudCover = 0.0f;
  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform().LookAt(Vector3(0, -0.2f, 1));  // light travels down towards +z: the sun is behind
  sunObject->AddComponent<Light>();
  SkyPass sky;
  render.renderer()->AddPass(&sky, RenderStage::kAfterOpaque);
  Camera* camera = AddCamera({0, 0, 0}, {0, 0.35f, 1});
  camera->fieldOfView = 90.0f;
  Texture2DPtr up = Frame();
  const Color32 top = up->GetPixel32(kWidth / 2, kHeight - 2);
  const Color32 bottom = up->GetPixel32(kWidth / 2, 2);
  EXPECT_GT(top.b, top.r);        // zenith blue up high
  EXPECT_GT(bottom.r, bottom.b);  // warm at the horizon
  // Turned to face the sun: its disc is near white.
  camera->transform().LookAt(Vector3(0, 0.2f, -1));
  Texture2DPtr facing = Frame();
  EXPECT_GT(Brightness(facing->GetPixel32(kWidth / 2, kHeight / 2)), 3 * 235);
  render.renderer()->RemovePass(&sky);
}

}  // namespace
}  // namespace fw::test
