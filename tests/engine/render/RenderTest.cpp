/*
 * Draws small scenes with the real renderer and checks single pixels of the result. A typical test
 * places a camera and meshes through the fixture, runs Frame() and compares chosen pixels with
 * Near, which allows for rounding. Several tests then change a material, mesh, light or setting
 * and draw again, so the second frame also shows that the renderer noticed the change. The last
 * two tests also call Present and read the window's back buffer through OpenGL, to compare it with
 * the renderer's own capture. Rows count from the bottom in both kinds of picture.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GpuState.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Texture2D.h"

namespace fw::test {
namespace {

// The middle pixel, (80, 60). AddCamera looks at the origin unless told otherwise, so whatever
// stands at the origin shows here.
constexpr int kCx = RenderScene::kWidth / 2, kCy = RenderScene::kHeight / 2;

TEST_F(RenderScene, UnlitCubeShowsItsColourOverTheClearColour) {
  Camera* cam = AddCamera({0, 0, -5});
  cam->backgroundColor = Color(0.2f, 0.3f, 0.4f);
  // The false makes the material unlit, so the pixel should be the material's own colour with no
  // light in the scene.
  AddMesh("Cube", MakeCube(), std::make_shared<Material>(Color(0.9f, 0.1f, 0.2f), false));
  Texture2DPtr shot = Frame();
  ASSERT_EQ(shot->width(), kWidth);
  ASSERT_EQ(shot->height(), kHeight);
  EXPECT_TRUE(Near(shot->GetPixel32(kCx, kCy), Color(0.9f, 0.1f, 0.2f)));
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(Near(shot->GetPixel32(x, y), Color(0.2f, 0.3f, 0.4f))) << x << "," << y;
}

TEST_F(RenderScene, NearerMeshHidesFartherOneWhateverTheOrder) {
  AddCamera({0, 0, -5});
  // The near quad is added first, so painting in the order of adding would put the far one over
  // it. Only a depth test gives green in the middle.
  AddMesh("Near", MakeQuad(1), std::make_shared<Material>(Color::green(), false), {0, 0, -1});
  AddMesh("Far", MakeQuad(3), std::make_shared<Material>(Color::blue(), false), {0, 0, 1});
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(kCx, kCy), Color::green()));
  // Off the small quad the big one shows.
  Vector3 edge = Camera::main()->WorldToScreenPoint({1.0f, 0, 1});
  // The small quad reaches 0.5 sideways at distance 4, which hides 0.75 at the big quad's distance
  // of 6. The point at x = 1 is therefore clear of it, yet still inside the big quad's half width
  // of 1.5.
  EXPECT_TRUE(Near(shot->GetPixel32(int(edge.x), int(edge.y)), Color::blue()));
}

TEST_F(RenderScene, BackFacesAreCulledUnlessTheMaterialSaysOtherwise) {
  AddCamera({0, 0, 5});  // behind the quad, which faces -z
  auto material = std::make_shared<Material>(Color::red(), false);
  AddMesh("Quad", MakeQuad(2), material);
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Camera::kSkyColor));
  // The material is shared with the renderer component, so changing it here affects the next frame
  // without adding the quad again.
  material->cullBack = false;
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color::red()));
}

TEST_F(RenderScene, DirectionalLightBrightensFacesTurnedToIt) {
  // Fog would blend its own colour into the quad and spoil the exact sums below.
  RenderSettings::fog = false;
  RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
  AddCamera({0, 0, -5});
  AddMesh("Quad", MakeQuad(2), std::make_shared<Material>(Color::white(), true));
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color(0.2f, 0.2f, 0.2f))) << "ambient only without a light";

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quaternion::LookRotation({0, 0, 1}, Vector3::up()));  // shining onto the quad
  Light* light = sun->AddComponent<Light>();
  light->color = Color(0.5f, 0.5f, 0.5f);
  // The light meets the quad head on, so it counts in full: 0.2 ambient + 0.5 light = 0.7 on a
  // white surface.
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color(0.7f, 0.7f, 0.7f)));
  sun->transform().SetRotation(Quaternion::LookRotation({0, 0, -1}, Vector3::up()));  // from behind
  // Light from behind must add nothing and also take nothing away, so the ambient 0.2 is left.
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color(0.2f, 0.2f, 0.2f)));
}

TEST_F(RenderScene, FogTurnsDistantMeshesTowardsTheFogColour) {
  RenderSettings::fogColor = Color(1, 1, 1);
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  AddCamera({0, 0, -20});  // 20 from the quad: half way into the fog
  AddMesh("Quad", MakeQuad(10), std::make_shared<Material>(Color::black(), false));
  // The fog share is (20 - 10) / (30 - 10) = 0.5, so black under white fog becomes mid grey. The
  // tolerance is wider than the usual 3.
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color(0.5f, 0.5f, 0.5f), 6));
}

TEST_F(RenderScene, TextureOffsetAndScaleMoveThePicture) {
  AddCamera({0, 0, -1.3f});
  // Left half red, right half blue, sampled without blending at the edge.
  auto tex = std::make_shared<Texture2D>(2, 1);
  tex->SetPixel(0, 0, Color::red());
  tex->SetPixel(1, 0, Color::blue());
  tex->filterMode = FilterMode::kPoint;
  tex->Apply();
  auto material = std::make_shared<Material>(Color::white(), false);
  material->SetTexture("_MainTex", tex);
  AddMesh("Quad", MakeQuad(2), material);
  // Both columns must fall on the quad, one on each side of its middle, which is why the camera
  // stands so close.
  int left = kCx - 20, right = kCx + 20;
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(left, kCy), Color::red()));
  EXPECT_TRUE(Near(shot->GetPixel32(right, kCy), Color::blue()));

  // The offset is added to u. A left pixel at u = 0.25 now reads 0.75, which is blue; a right one
  // at 0.75 reads 1.25, which wraps round to 0.25 and is red.
  material->SetTextureOffset("_MainTex", {0.5f, 0});
  shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(left, kCy), Color::blue()));
  EXPECT_TRUE(Near(shot->GetPixel32(right, kCy), Color::red()));

  material->SetTextureOffset("_MainTex", {0, 0});
  // With the scale at 0.5, u runs only from 0 to 0.5 across the quad, so the blue texel is never
  // reached.
  material->SetTextureScale("_MainTex", {0.5f, 1});  // the red half stretched over the quad
  shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(right, kCy), Color::red()));
}

TEST_F(RenderScene, ChangedMeshAndTexturesAreUploadedAgain) {
  AddCamera({0, 0, -3});
  MeshPtr quad = MakeQuad(2);
  // One colour for each of the quad's four vertices. The vertex colour, texture and material
  // colour multiply, so white for the other two lets green through.
  quad->colors.assign(4, Color::green());
  auto tex = std::make_shared<Texture2D>(1, 1);
  tex->Fill(Color::white());
  tex->Apply();
  auto material = std::make_shared<Material>(Color::white(), false);
  material->SetMainTexture(tex);
  AddMesh("Quad", quad, material);
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color::green()));

  // Both factors change at once, so either one left stale shows: old green vertices under the
  // magenta texture would give black, and the old white texture would give white.
  quad->colors.assign(4, Color::white());
  // The colours are edited in place in a plain vector, so the mesh has to be told that its
  // uploaded copy is out of date.
  quad->MarkChanged();
  tex->Fill(Color::magenta());
  tex->Apply();
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color::magenta()));
}

TEST_F(RenderScene, HiddenObjectsAndCulledLayersAreNotDrawn) {
  Camera* cam = AddCamera({0, 0, -5});
  MeshRenderer* cube = AddMesh("Cube", MakeCube(), std::make_shared<Material>(Color::red(), false));
  cube->gameObject()->SetActive(false);
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Camera::kSkyColor));
  cube->gameObject()->SetActive(true);
  cube->gameObject()->SetLayer(4);
  // Clears bit 4 alone, so the camera still draws every layer but the cube's.
  cam->cullingMask = ~(1 << 4);
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Camera::kSkyColor));
  cam->cullingMask = ~0;
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Color::red()));
}

// Meshes wholly outside the view are skipped; one that only pokes into it, or is scaled or turned into it, is drawn.
TEST_F(RenderScene, MeshesOutsideTheViewAreSkippedAndOnesReachingIntoItDrawn) {
  AddCamera({0, 0, -5});
  struct Case {
    const char* what;
    Vector3 position, scale, euler;
    bool drawn;
  };
  // The camera is at z = -5 looking along +z, and a unit cube's extent is its scale. Stretched to
  // 90 at x = 40 it spans -5 to 85, so it crosses the view although its centre is far outside. The
  // long one spans z = -70 to 10, passing through the camera's plane. The bar at x = 30 reaches
  // from 0 to 60, but turned 90 degrees it covers only 29.5 to 30.5 and stays outside.
  for (const Case& c : {Case{"ahead", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, true},
                        Case{"behind the camera", {0, 0, -8}, {1, 1, 1}, {0, 0, 0}, false},
                        Case{"far to the side", {40, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
                        Case{"beyond the far plane", {0, 0, 5000}, {1, 1, 1}, {0, 0, 0}, false},
                        Case{"its edge just inside the left side", {-3.2f, 0, 0}, {1, 1, 1}, {0, 0, 0}, true},
                        Case{"stretched into view from the side", {40, 0, 0}, {90, 1, 1}, {0, 0, 0}, true},
                        Case{"long, from behind the camera to ahead", {0, 0, -30}, {1, 1, 80}, {0, 0, 0}, true},
                        Case{"a bar from the side turned into view", {30, 0, 0}, {60, 1, 1}, {0, 0, 0}, true},
                        Case{"a bar at the side turned along it", {30, 0, 0}, {60, 1, 1}, {0, 90, 0}, false}}) {
    SCOPED_TRACE(c.what);
    MeshRenderer* cube = AddMesh("Cube", MakeCube(), std::make_shared<Material>(Color::red(), false), c.position);
    cube->transform().SetLocalScale(c.scale);
    cube->transform().SetLocalRotation(Quaternion::Euler(c.euler));
    Frame();
    EXPECT_EQ(render.renderer()->drawCallsLastFrame(), c.drawn ? 1 : 0);
    // The cube has to be gone before the next case, or it could add to that case's draw count.
    DestroyImmediate(cube->gameObject());
  }
}

TEST_F(RenderScene, CameraIntoTargetTextureThatAnotherMaterialShows) {
  // The first camera draws a green cube into a texture; the main camera shows that texture on a quad.
  GameObject* offscreen = GameObject::Create("Offscreen");
  // A hundred units to the side keeps the green cube out of the main camera's view, so green on
  // the screen can only have come through the texture.
  offscreen->transform().SetPosition({100, 0, -5});
  Camera* rtCam = offscreen->AddComponent<Camera>();
  // Cameras with a lower depth draw first, so the texture is filled before the main camera shows
  // it in the same frame.
  rtCam->depth = -1;
  rtCam->backgroundColor = Color::black();
  rtCam->targetTexture = std::make_shared<RenderTexture>(32, 32);
  AddMesh("Cube", MakeCube(3), std::make_shared<Material>(Color::green(), false), {100, 0, 0});

  AddCamera({0, 0, -3});
  auto shown = std::make_shared<Material>(Color::white(), false);
  shown->SetMainTexture(rtCam->targetTexture);
  AddMesh("Screen", MakeQuad(2), shown);
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(kCx, kCy), Color::green()));
  Texture2DPtr target = render.renderer()->ReadPixels(*rtCam->targetTexture);
  ASSERT_EQ(target->width(), 32);
  EXPECT_TRUE(Near(target->GetPixel32(16, 16), Color::green()));
  EXPECT_TRUE(Near(target->GetPixel32(0, 0), Color::black()));
}

TEST_F(RenderScene, QueuedPointsAndLinesShowForOneFrame) {
  AddCamera({0, 0, -5});
  PointBatch points;
  points.positions = {{0, 0, 0}};
  points.colors = {Color::yellow()};
  points.size = 9;
  // Points and lines are only queued here; the next frame draws them and empties the queue. The
  // size of 9 makes sure that the point covers the middle pixel.
  Graphics::DrawPoints(points);
  Graphics::DrawLine({-3, 1, 0}, {3, 1, 0}, Color::red());
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(kCx, kCy), Color::yellow()));
  Vector3 onLine = Camera::main()->WorldToScreenPoint({0.5f, 1, 0});
  EXPECT_TRUE(Near(shot->GetPixel32(int(onLine.x), int(onLine.y)), Color::red()));
  EXPECT_TRUE(Graphics::queuedPoints().empty());
  EXPECT_TRUE(Near(Frame()->GetPixel32(kCx, kCy), Camera::kSkyColor));
}

TEST_F(RenderScene, ViewportRectDrawsIntoItsPartOfTheScreen) {
  Camera* cam = AddCamera({0, 0, -5});
  // The rectangle is in fractions of the screen, so the camera fills columns 80 to 159. The pixel
  // at column 40 lies outside and stays black, not the camera's white.
  cam->rect = Rect(0.5f, 0, 0.5f, 1);  // right half only
  cam->backgroundColor = Color::white();
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(kWidth / 4, kCy), Color::black()));
  EXPECT_TRUE(Near(shot->GetPixel32(3 * kWidth / 4, kCy), Color::white()));
}

// Paints the lower left quarter of whatever it is drawn into, as the UI would.
class CornerOverlay : public RenderOverlay {
 public:
  void DrawOverlay(RenderSystem&) override {
    // A clear ignores the viewport but obeys the scissor, so this is what confines it to columns 0
    // to 79 and rows 0 to 59.
    gpu::SetScissor({0, 0, RenderScene::kWidth / 2, RenderScene::kHeight / 2});
    gpu::Clear(true, false, Color(0, 1, 0, 1));
    // The scissor is lasting OpenGL state and would otherwise clip whatever is drawn next.
    gpu::DisableScissor();
  }
};

// Low detail scales its small world under the full-size UI in the window; high detail draws straight into the
// window once it has been presented to. Either way the window and a capture show the same picture.
TEST_F(RenderScene, WorldAndUiReachTheWindowAndACaptureAtEitherDetail) {
  // The setting is global, so the destructor puts it back even when a failed ASSERT leaves the
  // test early.
  struct Detail {
    explicit Detail(bool low) { RenderSettings::lowDetail = low; }
    ~Detail() { RenderSettings::lowDetail = false; }
  };
  Camera* cam = AddCamera({0, 0, -5});
  cam->backgroundColor = Color(0.2f, 0.3f, 0.4f);
  AddMesh("Cube", MakeCube(), std::make_shared<Material>(Color(0.9f, 0.1f, 0.2f), false));
  CornerOverlay overlay;
  render.renderer()->AddOverlay(&overlay);
  for (bool low : {true, false}) {
    SCOPED_TRACE(low ? "low detail" : "high detail");
    Detail detail(low);
    // The first frame finds the window's size; the second may go straight in.
    for (int frame = 0; frame < 2; ++frame) {
      loop.Frame(1.0f / 30.0f);
      render.renderer()->Present(kWidth, kHeight);
    }
    std::vector<Color32> window(kWidth * kHeight);
    // Framebuffer 0 is the window itself, so this read goes round the renderer and sees what
    // Present left there.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, as the index y * kWidth + x below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    Texture2DPtr shot = render.renderer()->CaptureScreen();
    ASSERT_EQ(shot->width(), kWidth);
    ASSERT_EQ(shot->height(), kHeight);
    auto at = [&](int x, int y) { return window[y * kWidth + x]; };
    struct Spot {
      int x, y;
      Color expected;
    };
    // The overlay ends at column 79 and row 59. The cube's spot (80, 60) is the first pixel beyond
    // its corner, and (79, 0) is the last column inside it, so an overlay scaled wrongly or
    // shifted shows up.
    for (const Spot& p :
         {Spot{kCx, kCy, Color(0.9f, 0.1f, 0.2f)}, Spot{kWidth - 2, kHeight - 2, Color(0.2f, 0.3f, 0.4f)},
          Spot{kWidth / 4, kHeight / 4, Color::green()}, Spot{kWidth / 2 - 1, 0, Color::green()}}) {
      EXPECT_TRUE(Near(at(p.x, p.y), p.expected)) << "window " << p.x << "," << p.y;
      EXPECT_TRUE(Near(shot->GetPixel32(p.x, p.y), p.expected)) << "capture " << p.x << "," << p.y;
    }
  }
  render.renderer()->RemoveOverlay(&overlay);
}

// A window of another size than the screen gets the screen picture scaled to fit, not a frame drawn into it.
TEST_F(RenderScene, WindowOfAnotherSizeGetsTheScreenPictureScaled) {
  Camera* cam = AddCamera({0, 0, -5});
  cam->backgroundColor = Color(0.2f, 0.3f, 0.4f);
  AddMesh("Cube", MakeCube(), std::make_shared<Material>(Color(0.9f, 0.1f, 0.2f), false));
  for (int frame = 0; frame < 2; ++frame) {
    loop.Frame(1.0f / 30.0f);
    // The window is presented as 80x60 while the screen stays 160x120.
    render.renderer()->Present(kWidth / 2, kHeight / 2);
  }
  std::vector<Color32> window(kWidth * kHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
  // Scaled to fit, the cube's middle lands at (40, 30); drawn at full size it would be at (80,
  // 60). The next spot, (78, 58), is just inside the top right corner of the scaled picture.
  EXPECT_TRUE(Near(window[(kHeight / 4) * kWidth + kWidth / 4], Color(0.9f, 0.1f, 0.2f)));
  EXPECT_TRUE(Near(window[(kHeight / 2 - 2) * kWidth + kWidth / 2 - 2], Color(0.2f, 0.3f, 0.4f)));
  // The capture comes from the screen picture, so it keeps the full size whatever the window's.
  Texture2DPtr shot = render.renderer()->CaptureScreen();
  ASSERT_EQ(shot->width(), kWidth);
  EXPECT_TRUE(Near(shot->GetPixel32(kCx, kCy), Color(0.9f, 0.1f, 0.2f)));
}

}  // namespace
}  // namespace fw::test
