/*
 * Checks the water renderer and the scrolling material by running them and reading back what they
 * leave behind. The first test needs no scene: it looks at image names, pass order and the
 * particle count straight after construction and Init. The scene tests fill a point buffer, render
 * a frame and compare pixels, with an empty frame as the reference for the wet one. The scroll
 * test builds its own world and steps it for two simulated seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PointBuffer.h"
#include "engine/render/RenderTestScene.h"
#include "game/fx/VoMaterialScroll.h"
#include "game/fx/VoWaterParticleRenderer.h"
#include "game/fx/WaterParticleShader.h"

namespace frostwake {
namespace {

TEST(VoWaterParticleRenderer, NamesItsImagesAndRunsItsFivePassesInOrder) {
  VoWaterParticleRenderer renderer;
  EXPECT_EQ(renderer.mParticleCount, 0);
  std::vector<std::string> names;
  for (const auto& [name, glName] : renderer.bindings()) {
    names.push_back(name);
    EXPECT_EQ(glName, 0u) << name;  // nothing made before the first draw
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"_DepthBlurRT", "_DepthRT", "_DiffuseRT", "_ParticlePos", "_ThicknessRT"}));
  const auto order = VoWaterParticleRenderer::PassOrder();
  const std::vector<std::string_view> passNames = {
      WaterParticleShader::kPassNames[order[0]], WaterParticleShader::kPassNames[order[1]],
      WaterParticleShader::kPassNames[order[2]], WaterParticleShader::kPassNames[order[3]],
      WaterParticleShader::kPassNames[order[4]]};
  EXPECT_EQ(passNames, (std::vector<std::string_view>{"SplatDepth", "Thickness", "BlurX", "BlurY", "Compose"}));
  // Pass indices must equal their place in the order, so moving an entry in kPassNames means
  // moving the pass with it.
  for (int i = 0; i < WaterParticleShader::kPassCount; ++i) EXPECT_EQ(order[i], i);

  fw::PointBuffer buffer;
  buffer.Set({{0, 0, 0}, {1, 0, 0}});
  renderer.Init(&buffer, 2);
  EXPECT_EQ(renderer.mParticleCount, 2);
  renderer.Init(nullptr, 5);  // no buffer, nothing to draw
  EXPECT_EQ(renderer.mParticleCount, 0);
}

class WaterRenderTest : public fw::test::RenderScene {
 protected:
  // A ball of drops 6 units in front of the camera.
  void Drops(VoWaterParticleRenderer& inRenderer, int inCount) {
    // The points form a flat grid of 10 columns by 20 rows: i = 0 gives (-0.1, -0.2, 6) and i =
    // 199 gives (0.08, 0.18, 6), so the middle pixel looks straight into it.
    std::vector<fw::Vector3> points;
    for (int i = 0; i < 200; ++i)
      points.push_back({0.02f * static_cast<float>(i % 10 - 5), 0.02f * static_cast<float>(i / 10 - 10), 6.0f});
    buffer.Set(points);
    inRenderer.Init(&buffer, inCount);
  }
  // The renderer is handed this buffer's address, so it is a member and not a local of Drops: it
  // has to be there still when Frame draws.
  fw::PointBuffer buffer;
};

TEST_F(WaterRenderTest, DrawsNothingWithoutParticlesAndWaterWhereTheyAre) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  auto* water = fw::GameObject::Create("Water")->AddComponent<VoWaterParticleRenderer>();
  // The buffer holds 200 points even here; the count of 0 alone must stop the drawing.
  Drops(*water, 0);
  fw::Texture2DPtr empty = Frame();
  const fw::Color32 sky = empty->GetPixel32(kWidth / 2, kHeight / 2);
  EXPECT_EQ(water->passesDrawn(), 0);

  Drops(*water, 200);
  fw::Texture2DPtr wet = Frame();
  EXPECT_EQ(water->passesDrawn(), 5);
  const fw::Color32 centre = wet->GetPixel32(kWidth / 2, kHeight / 2);
  EXPECT_FALSE(fw::test::Near(centre, fw::Color(sky.r / 255.0f, sky.g / 255.0f, sky.b / 255.0f), 12))
      << "the drops are not drawn";
  EXPECT_GT(centre.b, centre.r) << "water is bluish or white, not red";
  // Far from the drops the picture is as it was.
  EXPECT_EQ(wet->GetPixel32(4, 4).r, empty->GetPixel32(4, 4).r);
  EXPECT_EQ(wet->GetPixel32(4, 4).b, empty->GetPixel32(4, 4).b);
  for (const auto& [name, glName] : water->bindings()) EXPECT_NE(glName, 0u) << name;
}

TEST_F(WaterRenderTest, AWallInFrontHidesTheWater) {
  AddCamera({0, 0, 0}, {0, 0, 1});
  // The wall stands at depth 3 and the drops at 6 on the same line of sight, so the middle pixel
  // stays pure red only if the water respects the scene's depth.
  auto* wall =
      AddMesh("Wall", fw::test::MakeQuad(4), std::make_shared<fw::Material>(fw::Color(1, 0, 0, 1), false), {0, 0, 3});
  (void)wall;
  auto* water = fw::GameObject::Create("Water")->AddComponent<VoWaterParticleRenderer>();
  Drops(*water, 200);
  fw::Texture2DPtr picture = Frame();
  EXPECT_TRUE(fw::test::Near(picture->GetPixel32(kWidth / 2, kHeight / 2), fw::Color(1, 0, 0, 1)));
}

TEST(VoMaterialScroll, ScrollsAtItsVelocityGrowingByItsAcceleration) {
  testsupport::ResetEngineState();
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop{world};
  struct Case {
    fw::Vector2 accel, vel;
    fw::Vector2 offsetAfter2s;  // vel t + accel t^2 / 2, stepped in frames
  };
  for (const Case& c : {Case{{0, 0}, {0.5f, -0.25f}, {1.0f, -0.5f}}, Case{{0.2f, 0}, {0, 0}, {0.4f, 0}}}) {
    auto* object = fw::GameObject::Create("Sea");
    object->AddComponent<fw::MeshFilter>()->mesh = fw::test::MakeQuad();
    object->AddComponent<fw::MeshRenderer>(std::make_shared<fw::Material>(fw::Color(0, 0, 1, 1)));
    auto* scroll = object->AddComponent<VoMaterialScroll>();
    scroll->mAccel = c.accel;
    scroll->mVel = c.vel;
    // Checked before any frame runs: the component must have its material as soon as it is added,
    // and the loop below dereferences it.
    ASSERT_NE(scroll->mMaterial, nullptr);
    for (int f = 0; f < 200; ++f) loop.Frame(0.01f);
    const fw::Vector2 offset = scroll->mMaterial->GetTextureOffset("_MainTex");
    // Stepped per frame, the quadratic term gains half a frame of velocity: 0.2 * 0.01 * 2 / 2.
    const float stepError = c.accel.x * 0.01f;
    // Velocity grows before it is applied: 0.2 * 0.01 * 0.01 * (1 + ... + 200) = 0.402. Applying
    // it first would give 0.398, outside the tolerance.
    EXPECT_NEAR(offset.x, c.offsetAfter2s.x + stepError, 1e-3f);
    EXPECT_NEAR(offset.y, c.offsetAfter2s.y, 1e-3f);
  }
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace frostwake
