/*
 * Draws through the engine's buffer, layout, program and state wrappers inside a real frame, then
 * reads the picture back. The fixture puts a blue camera background behind its own pass, and each
 * test gives that pass a lambda to run. FillQuad has to come before DrawQuad, which draws whatever
 * six vertices the buffer holds. The blend is left to the lambda, as DrawQuad sets just depth and
 * culling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/GpuBuffer.h"
#include "engine/render/GpuState.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VertexLayout.h"
#include "engine/scene/Log.h"

namespace fw::test {
namespace {

constexpr int kW = RenderScene::kWidth, kH = RenderScene::kHeight;

// Position (clip space xy) and colour a vertex, the colour tinted by a uniform.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
uniform vec4 uTint;
out vec4 oColor;
void main() { oColor = vColor * uTint; }
)";

// Runs a drawing of the test's own after the camera's meshes.
class LambdaPass : public RenderPass {
 public:
  // Has to be set before a frame is drawn: calling an empty std::function throws.
  std::function<void(const RenderView&)> draw;
  void Draw(RenderSystem&, const RenderView& view) override { draw(view); }
};

class GpuVocabulary : public RenderScene {
 protected:
  void SetUp() override {
    RenderScene::SetUp();
    if (!render.isOpen()) return;
    Camera* cam = AddCamera({0, 0, -5});
    cam->backgroundColor = Color(0, 0, 1);
    render.renderer()->AddPass(&pass, RenderStage::kAfterTransparent);
  }
  void TearDown() override {
    // The renderer was given the address of a fixture member, so the pass comes off before that
    // member dies. The renderer is null-checked because SetUp may have stopped early.
    if (render.renderer()) render.renderer()->RemovePass(&pass);
    program.Release();
    vertices.Release();
    layout.Release();
    RenderScene::TearDown();
  }

  // Two triangles over x in [x0, x1] of clip space, full height, all of one colour.
  void FillQuad(float x0, float x1, const Color& c) {
    std::vector<float> data;
    // Both triangles share the diagonal from (x0, -1) to (x1, 1). Each vertex is six floats, two
    // of position and four of colour.
    for (auto [x, y] : {std::pair{x0, -1.0f}, {x0, 1.0f}, {x1, 1.0f}, {x0, -1.0f}, {x1, 1.0f}, {x1, -1.0f}})
      data.insert(data.end(), {x, y, c.r, c.g, c.b, c.a});
    vertices.Fill(data.data(), data.size() * sizeof(float), GpuBuffer::Usage::kStream);
    // Two floats then four, in the order of shader locations 0 and 1.
    layout.Define(vertices, {2, 4});
  }
  void DrawQuad(const Color& tint) {
    // A name of 0 means not linked yet, so the program is linked at the first draw and reused
    // after it.
    if (!program.name()) program.Link(kVertex, kFragment, "GpuVocabularyTest");
    program.Use();
    program.SetColor("uTint", tint);
    // With depth test and culling off, neither earlier depth nor the winding can hide the quad.
    gpu::SetDepth(gpu::DepthTest::kOff, false);
    gpu::SetBackFaceCulling(false);
    layout.Draw(VertexLayout::Primitive::kTriangles, 0, 6);
    VertexLayout::Unbind();
  }

  LambdaPass pass;
  ShaderProgram program;
  GpuBuffer vertices;
  VertexLayout layout;
};

TEST_F(GpuVocabulary, InterleavedAttributesAndAUniformReachTheShader) {
  pass.draw = [&](const RenderView&) {
    gpu::SetBlend(gpu::Blend::kOff);
    // The vertex colour and the tint both count: a wrong stride or offset shows as the wrong colour.
    FillQuad(-1.0f, 0.0f, Color(0, 1, 1, 1));
    // (0, 1, 1) times (1, 0.5, 1) gives the (0, 0.5, 1) expected on the left; the right half is
    // not drawn and stays blue.
    DrawQuad(Color(1, 0.5f, 1, 1));
  };
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(kW / 4, kH / 2), Color(0, 0.5f, 1)));
  EXPECT_TRUE(Near(shot->GetPixel32(3 * kW / 4, kH / 2), Color(0, 0, 1)));
}

TEST_F(GpuVocabulary, EachBlendCombinesHalfTransparentRedWithBlueAsItSays) {
  // Source red has alpha 0.5 over opaque blue. Additive adds it unscaled: (1, 0, 1). Premultiplied
  // keeps the red whole and halves the blue: (1, 0, 0.5). Over halves both.
  const struct {
    gpu::Blend blend;
    Color expected;
  } cases[] = {{gpu::Blend::kOff, Color(1, 0, 0)},
               {gpu::Blend::kAdditive, Color(1, 0, 1)},
               {gpu::Blend::kPremultiplied, Color(1, 0, 0.5f)},
               {gpu::Blend::kOver, Color(0.5f, 0, 0.5f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.blend));
    pass.draw = [&](const RenderView&) {
      gpu::SetBlend(c.blend);
      FillQuad(-1.0f, 1.0f, Color(1, 0, 0, 0.5f));
      DrawQuad(Color::white());
      gpu::SetBlend(gpu::Blend::kOff);
    };
    EXPECT_TRUE(Near(Frame()->GetPixel32(kW / 2, kH / 2), c.expected));
  }
}

TEST_F(GpuVocabulary, ClearsKeepToTheScissorAndToTheColourWriteSwitch) {
  pass.draw = [&](const RenderView& view) {
    gpu::SetScissor({view.x, view.y, view.width / 2, view.height / 2});
    gpu::Clear(true, true, Color(0, 1, 0, 1));
    gpu::SetScissor({view.x, view.y, view.width, view.height});
    // This second clear covers the whole view, so red anywhere would mean the switch was ignored,
    // and blue in the lower left that the first clear failed.
    gpu::SetColourWrite(false);
    gpu::Clear(true, false, Color(1, 0, 0, 1));
    gpu::SetColourWrite(true);  // the renderer's own state does not include it
  };
  Texture2DPtr shot = Frame();
  EXPECT_TRUE(Near(shot->GetPixel32(kW / 4, kH / 4), Color(0, 1, 0)));
  for (auto [x, y] : {std::pair{3 * kW / 4, kH / 4}, {kW / 4, 3 * kH / 4}, {3 * kW / 4, 3 * kH / 4}})
    EXPECT_TRUE(Near(shot->GetPixel32(x, y), Color(0, 0, 1))) << x << "," << y;
}

TEST_F(GpuVocabulary, AProgramThatDoesNotCompileIsLoggedUnderItsOwner) {
  // Drops earlier messages, which could otherwise satisfy the check below.
  LogCapture::Clear();
  pass.draw = [&](const RenderView&) {
    program.Link(kVertex, "#version 330 core\nthis is not a shader\n", "BrokenOwner");
  };
  Frame();
  EXPECT_TRUE(LogCapture::Contains("BrokenOwner: shader does not compile"));
  EXPECT_NE(program.name(), 0u);  // still a program, as a caller's check for "made" expects
  // Release brings the name back to 0, the value DrawQuad takes as not linked.
  program.Release();
  EXPECT_EQ(program.name(), 0u);
}

}  // namespace
}  // namespace fw::test
