/*
 * Turns a list of screen-pixel quads into textured, tinted triangles and draws them over the
 * current target. Draw makes the program, buffer and layout on first use, then walks the list
 * once, cutting it into runs of neighbours with one texture; each run is rebuilt in mVertices,
 * uploaded and drawn before the next. List order is kept, so blending puts later quads over
 * earlier ones. After Release the next Draw makes the GPU objects again.
 */
#include "engine/ui/UiQuadBatch.h"

#include "engine/render/GpuBuffer.h"
#include "engine/render/GpuState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/VertexLayout.h"

namespace fw {
namespace {

// Pixels become clip space with the origin at the lower left: on a screen 800 wide, x 0 gives -1,
// 400 gives 0 and 800 gives 1.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace

struct UiQuadBatch::Gpu {
  ShaderProgram program;
  GpuBuffer vertices;
  VertexLayout layout;
};

UiQuadBatch::UiQuadBatch() = default;
// Defined here because unique_ptr needs the complete Gpu type to delete it.
UiQuadBatch::~UiQuadBatch() = default;

void UiQuadBatch::Release() { mGpu.reset(); }

void UiQuadBatch::Draw(RenderSystem& renderer, const std::vector<UiQuad>& quads) {
  if (quads.empty()) return;
  if (!mGpu) {
    mGpu = std::make_unique<Gpu>();
    mGpu->program.Link(kVertex, kFragment, "UiQuadBatch");
    // The layout needs the buffer to exist; each draw refills it.
    mGpu->vertices.Fill(nullptr, 0, GpuBuffer::Usage::kStream);
    mGpu->layout.Define(mGpu->vertices, {2, 2, 4});  // position, uv, colour
    VertexLayout::Unbind();
  }
  const gpu::PixelRect viewport = gpu::Viewport();
  mGpu->program.Use();
  mGpu->program.SetVector2("uScreen", Vector2(static_cast<float>(viewport.width), static_cast<float>(viewport.height)));
  mGpu->program.SetInt("uTex", 0);
  gpu::SetDepth(gpu::DepthTest::kOff, false);
  gpu::SetBackFaceCulling(false);
  gpu::SetBlend(gpu::Blend::kOver);
  // One draw per run of quads with the same texture.
  for (size_t i = 0; i < quads.size();) {
    Texture* tex = quads[i].texture;
    mVertices.clear();
    size_t j = i;
    // Only neighbours merge: textures A, A, B, A make three draws, since moving the last A forward
    // would change what covers what.
    for (; j < quads.size() && quads[j].texture == tex; ++j) {
      const UiQuad& q = quads[j];
      float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.xMax(), y1 = q.rect.yMax();
      float u0 = q.uvMin.x, v0 = q.uvMin.y, u1 = q.uvMax.x, v1 = q.uvMax.y;
      const Color& c = q.color;
      const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                   {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
      for (const auto& k : corners) mVertices.insert(mVertices.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a});
    }
    gpu::BindTexture(0, renderer.TextureName(tex));
    mGpu->vertices.Fill(mVertices.data(), mVertices.size() * sizeof(float), GpuBuffer::Usage::kStream);
    // Eight floats a vertex, so one quad is 48 floats and 6 vertices.
    mGpu->layout.Draw(VertexLayout::Primitive::kTriangles, 0, static_cast<int>(mVertices.size() / 8));
    i = j;
  }
  VertexLayout::Unbind();
  gpu::SetBlend(gpu::Blend::kOff);
  gpu::SetDepth(gpu::DepthTest::kOff, true);
}

}  // namespace fw
