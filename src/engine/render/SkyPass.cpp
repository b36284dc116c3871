#include "engine/render/SkyPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Time.h"

namespace fw {
namespace {

// A fan over the view's outline. On the far plane a perspective view's clip w is the same for every pixel, so
// the view ray is linear across the screen: each vertex finds its own and the pixels interpolate it, rather
// than every pixel inverting the view.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uCorners[6];
out vec3 vRay;
void main() {
  vec2 p = uCorners[gl_VertexID];
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPosition;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where no mesh was drawn
}
)";

// Whole powers are written out as products: a software rasteriser runs pow() as a logarithm and an
// exponential on every pixel.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunColor;
uniform vec3 uLightDirection;
uniform float uCloudCover;
uniform float uTime;
uniform sampler2D uCloudTex;
uniform int uLowDetail;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float h = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, sqrt(h));
  // Below the horizon only the sea's far edge shows: keep the horizon's colour so fog meets it.
  if (d.y < 0.0) c = uHorizon;
  float s = max(dot(d, -uLightDirection), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s24 = s8 * s8 * s8;
  vec3 sun = uSunColor * (smoothstep(0.9993, 0.9997, s) * 4.0 + s24 * 0.35 + s4 * 0.12);
  if (uLowDetail == 0 && d.y > 0.0 && uCloudCover > 0.0) {
    // The cloud layer as a flat ceiling, so clouds crowd together towards the horizon.
    vec2 p = d.xz / (d.y + 0.08) * 0.18 + vec2(uTime * 0.004, uTime * 0.0015);
    float n = texture(uCloudTex, p).r * 0.65 + texture(uCloudTex, p * 2.7 + 0.3).r * 0.35;
    float cover = smoothstep(0.72 - uCloudCover * 0.45, 0.86 - uCloudCover * 0.4, n);
    vec3 cloud = mix(uHorizon * 0.9 + 0.12, vec3(1.0), 0.55) + uSunColor * s8 * 0.3;
    float fade = smoothstep(0.0, 0.12, d.y);
    c = mix(c, cloud, cover * fade * 0.9);
    sun *= 1.0 - cover * fade * 0.85;
  }
  fragColor = vec4(c + sun, 1.0);
}
)";

// Below the floor by this much at the far plane: the surface there may stop just short of it.
constexpr float kFloorMargin = 1.0f;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace

std::vector<Vector2> SkyPass::Outline(const Matrix4x4& inInverseViewProjection, const Vector3& inCameraPosition,
                                      std::optional<float> inFloor) {
  const Vector2 view[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  if (!inFloor || inCameraPosition.y <= *inFloor) return {view, view + 4};
  // The far plane's height above the floor is linear across the view, so the outline is the view cut by a line.
  float above[4];
  for (int i = 0; i < 4; ++i) {
    const Vector4 far = inInverseViewProjection * Vector4(view[i].x, view[i].y, 1.0f, 1.0f);
    above[i] = far.y / far.w - (*inFloor - kFloorMargin);
  }
  std::vector<Vector2> outline;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (above[i] >= 0.0f) outline.push_back(view[i]);
    if ((above[i] >= 0.0f) != (above[j] >= 0.0f)) {
      const float t = above[i] / (above[i] - above[j]);
      outline.push_back(view[i] + (view[j] - view[i]) * t);
    }
  }
  return outline;
}

SkyPass::SkyPass() : mClouds(MakeCloudTexture(128, 7)) {}

SkyPass::~SkyPass() { ReleaseGpu(); }

Texture2DPtr SkyPass::MakeCloudTexture(int inSize, uint32_t inSeed) {
  const int size = inSize < 8 ? 8 : inSize;
  auto texture = std::make_shared<Texture2D>(size, size);
  texture->wrapMode = TextureWrapMode::kRepeat;
  // Its finest lattice spans 8 texels: even where the cloud layer meets the horizon and shrinks it most, where it
  // fades out, a pixel covers too few texels to need mip levels.
  texture->filterMode = FilterMode::kSmooth;
  // Value noise over lattices that divide the size, so the picture tiles without a seam.
  auto octave = [&](int x, int y, int cells, uint32_t seed) {
    float fx = static_cast<float>(x) * cells / size, fy = static_cast<float>(y) * cells / size;
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
      return static_cast<float>(Hash(static_cast<uint32_t>(i % cells), static_cast<uint32_t>(j % cells), seed) &
                                0xffff) /
             65535.0f;
    };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float v =
          octave(x, y, 4, inSeed) * 0.5f + octave(x, y, 8, inSeed + 1) * 0.3f + octave(x, y, 16, inSeed + 2) * 0.2f;
      auto g = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      texture->SetPixel32(x, y, Color32{g, g, g, 255});
    }
  texture->Apply();
  return texture;
}

void SkyPass::ReleaseGpu() {
  if (mVao) glDeleteVertexArrays(1, &mVao);
  if (mProgram) glDeleteProgram(mProgram);
  mVao = mProgram = 0;
}

void SkyPass::Draw(RenderSystem& renderer, const RenderView& view) {
  if (!mProgram) {
    mProgram = LinkShaderProgram(kSkyVertex, kSkyFragment, "SkyPass");
    auto u = [&](const char* name) { return glGetUniformLocation(mProgram, name); };
    mInverseViewProjection = u("uInverseViewProjection");
    mCameraPosition = u("uCameraPosition");
    mZenith = u("uZenith");
    mHorizon = u("uHorizon");
    mSunColor = u("uSunColor");
    mLightDirection = u("uLightDirection");
    mCloudCover = u("uCloudCover");
    mTime = u("uTime");
    mCloudTex = u("uCloudTex");
    mLowDetail = u("uLowDetail");
    mCorners = u("uCorners");
    glGenVertexArrays(1, &mVao);
  }
  const Matrix4x4 inverse = view.viewProjection.inverse();
  const std::vector<Vector2> outline = Outline(inverse, view.cameraPosition, mFloor);
  if (outline.size() < 3) return;
  const GLuint clouds = renderer.TextureName(mClouds.get());
  glUseProgram(mProgram);
  std::vector<float> corners;
  for (const Vector2& c : outline) corners.insert(corners.end(), {c.x, c.y});
  glUniform2fv(mCorners, static_cast<GLsizei>(outline.size()), corners.data());
  glUniformMatrix4fv(mInverseViewProjection, 1, GL_TRUE, inverse.m);
  glUniform3f(mCameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  const Color& zenith = RenderSettings::skyZenith;
  const Color& horizon = RenderSettings::skyHorizon;
  const Color& sun = RenderSettings::sunColor;
  glUniform3f(mZenith, zenith.r, zenith.g, zenith.b);
  glUniform3f(mHorizon, horizon.r, horizon.g, horizon.b);
  glUniform3f(mSunColor, sun.r, sun.g, sun.b);
  glUniform3f(mLightDirection, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
  glUniform1f(mCloudCover, RenderSettings::cloudCover);
  glUniform1f(mTime, static_cast<float>(std::fmod(Time::timeAsDouble(), 3600.0)));
  glUniform1i(mLowDetail, RenderSettings::lowDetail ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, clouds);
  glUniform1i(mCloudTex, 0);
  // Drawn after the opaque meshes, only over what they left empty: the sky's cost falls on the open sky.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(mVao);
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(outline.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  renderer.CountDrawCall();
}

}  // namespace fw
