/*
 * Turns live particles into camera-facing quads and draws them in at most two calls, one for each
 * blend kind. Draw collects sprites from the systems the camera's mask admits into mAlpha and
 * mAdditive, sorts the first, and hands both lists to DrawSprites, which expands them into mData
 * and uploads that. The lists and mData are members so their memory is reused from frame to frame.
 * The shader writes premultiplied colour, which lets a single blend function serve both lists, and
 * the target's own alpha is left as it was.
 */
#include "engine/render/ParticleRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {

namespace {

// The corner runs from -1 to 1 across the quad, so the fragment shader can take its squared length
// as distance from the centre: 0 in the middle, 1 at the rim, 2 at the quad's corners, which are
// discarded.
constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in float aOcclusion;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
out float vOcclusion;
void main() {
  vColor = aColor;
  vCorner = aCorner;
  vOcclusion = aOcclusion;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A round sprite fading smoothly to nothing at its rim: no square edges, whatever the blending. Written
// premultiplied: the colour is what it adds, the alpha how much of what is behind it hides.
constexpr const char* kSpriteFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in float vOcclusion;
out vec4 fragColor;
void main() {
  float d2 = dot(vCorner, vCorner);
  if (d2 >= 1.0) discard;
  float a = vColor.a * (1.0 - d2) * (1.0 - d2);
  fragColor = vec4(vColor.rgb * a, a * vOcclusion);
}
)";

// Position 3, colour 4, corner 2, occlusion 1. The attribute offsets in the constructor and the
// order of values in DrawSprites must change along with it.
constexpr int kFloatsPerVertex = 10;

}  // namespace

// Needs a current GL context. The vertex array records the buffer and layout once, so drawing has
// only to bind it.
ParticleRenderer::ParticleRenderer() {
  mProgram = LinkShaderProgram(kSpriteVertex, kSpriteFragment, "ParticleRenderer");
  mViewProjection = glGetUniformLocation(mProgram, "uViewProjection");
  glGenVertexArrays(1, &mVao);
  glGenBuffers(1, &mVbo);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * sizeof(float)));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() { ReleaseGpu(); }

// Zeroed names make a second call harmless, as when the destructor follows an explicit release;
// after it Draw returns early because mProgram is 0.
void ParticleRenderer::ReleaseGpu() {
  if (mVbo) glDeleteBuffers(1, &mVbo);
  if (mVao) glDeleteVertexArrays(1, &mVao);
  if (mProgram) glDeleteProgram(mProgram);
  mVbo = mVao = mProgram = 0;
}

void ParticleRenderer::Draw(RenderSystem& renderer, const RenderView& view) {
  World* world = World::Current();
  if (!world || !mProgram || !view.camera) return;
  const Camera& camera = *view.camera;
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  const Vector3 forward = camera.transform().forward();
  mAlpha.clear();
  mAdditive.clear();
  // Drawn between two game frames: each particle back along its motion by as much.
  const float back = renderer.blend().secondsBack();
  for (ParticleSystem* ps : world->FindObjectsOfType<ParticleSystem>()) {
    if (ps->particles().empty()) continue;
    // Masking the layer with 31 keeps the shift within the 32 bits of the mask.
    if (!((camera.cullingMask >> (ps->gameObject()->layer() & 31)) & 1)) continue;
    const bool additive = ps->blend == ParticleBlend::kAdditive;
    std::vector<Sprite>& out = additive ? mAdditive : mAlpha;
    // Occlusion scales the alpha that hides the background: at 0 an additive sprite purely adds
    // light, at 1 it covers what is behind it as an alpha-blended one does.
    const float occlusion = additive ? std::clamp(ps->additiveOcclusion, 0.0f, 1.0f) : 1.0f;
    for (const Particle& p : ps->particles()) {
      Sprite s;
      s.position = ps->WorldPosition(p);
      if (back > 0.0f) s.position = s.position - ps->WorldVelocity(p) * back;
      const Vector3 toParticle = s.position - view.cameraPosition;
      s.depth = Vector3::Dot(toParticle, forward);
      // Depth is measured along the view direction, so this drops particles level with the camera
      // or behind it.
      if (s.depth <= 0.0f) continue;
      s.color = p.color;
      s.occlusion = occlusion;
      const float half = p.size * 0.5f;
      s.axisA = right * half;
      s.axisB = up * half;
      if (ps->speedStretch > 0.0f) {
        // A streak: long along the motion as seen from the camera, the size across it.
        const Vector3 velocity = ps->WorldVelocity(p);
        const Vector3 sight = toParticle.normalized();
        // Removes the part of the velocity that runs along the line of sight, leaving the motion
        // seen on screen.
        const Vector3 across = velocity - sight * Vector3::Dot(velocity, sight);
        const float length = across.magnitude();
        // A particle heading almost straight at or away from the camera has no usable direction on
        // screen; it keeps the round shape, and the division below is avoided.
        if (length > 1e-4f) {
          const Vector3 along = across / length;
          // Half the size plus half the stretch: size 0.2, speed 10 and speedStretch 0.1 give 0.1
          // + 0.5 = 0.6 to either side of the centre.
          s.axisA = along * (half + velocity.magnitude() * ps->speedStretch * 0.5f);
          s.axisB = Vector3::Cross(along, sight).normalized() * half;
        }
      }
      out.push_back(s);
    }
  }
  // Leaves before any GL state is touched when there is nothing to draw.
  if (mAlpha.empty() && mAdditive.empty()) return;
  // Blending over depends on order, so the farthest goes first. The sort spans the particles of
  // all systems, which lets overlapping clouds mix properly.
  std::sort(mAlpha.begin(), mAlpha.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });

  glUseProgram(mProgram);
  // GL_TRUE transposes on upload, since the matrix is stored row by row and GLSL expects columns.
  glUniformMatrix4fv(mViewProjection, 1, GL_TRUE, view.viewProjection.m);
  // A streak's axes can turn the quad's winding either way, so culling would make some sprites
  // vanish.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  // Premultiplied colours: one blend serves both kinds.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  if (!mAlpha.empty()) DrawSprites(renderer, mAlpha);
  if (!mAdditive.empty()) DrawSprites(renderer, mAdditive);
  glBindVertexArray(0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth writes must come back on, or later opaque draws and depth clears would leave the depth
  // buffer unchanged.
  glDepthMask(GL_TRUE);
}

// Expects Draw to have bound the program, vertex array and buffer. Both lists go through the same
// buffer; each upload replaces the whole store, so the second does not disturb the first draw.
void ParticleRenderer::DrawSprites(RenderSystem& renderer, const std::vector<Sprite>& inSprites) {
  mData.clear();
  mData.reserve(inSprites.size() * 6 * kFloatsPerVertex);
  for (const Sprite& s : inSprites) {
    const Vector3& a = s.axisA;
    const Vector3& b = s.axisB;
    // Two triangles sharing the diagonal from -a-b to +a+b; kCorner lists the same corners in the
    // same order.
    const Vector3 corners[6] = {s.position - a - b, s.position - a + b, s.position + a + b,
                                s.position - a - b, s.position + a + b, s.position + a - b};
    static constexpr float kCorner[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 6; ++i)
      mData.insert(mData.end(), {corners[i].x, corners[i].y, corners[i].z, s.color.r, s.color.g, s.color.b, s.color.a,
                                 kCorner[i][0], kCorner[i][1], s.occlusion});
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mData.size() * sizeof(float)), mData.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mData.size() / kFloatsPerVertex));
  renderer.CountDrawCall();
}

}  // namespace fw
