#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Application.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#if __has_include("engine/render/DebugLines.h")
#include "engine/render/DebugLines.h"
#define FW_HAVE_DEBUG_LINES 1
#endif

namespace fw {
namespace {

// Low detail draws the world at this share of the screen's width and height.
constexpr float kLowDetailScale = 0.5f;

// GPU copies unused for this many frames are let go.
constexpr uint64_t kStaleFrames = 300;

void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_TRUE, m.m); }

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Bounds bounds;  // in the mesh's own frame
  uint64_t version = ~0ull;
  uint64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint texture = 0;
  uint64_t version = ~0ull;
  uint64_t lastUsed = 0;
};

struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool drawn = false;
  uint64_t lastUsed = 0;
};

void ReleaseTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = GpuTarget();
}

// (Re)makes a colour and depth target of the size; false if the driver refuses.
bool EnsureTarget(GpuTarget& t, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (t.fbo && t.width == width && t.height == height) return true;
  ReleaseTarget(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) {
    LogError("RenderSystem: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " render target");
    ReleaseTarget(t);
  }
  return ok;
}

// The window's back buffer when window is set (framebuffer 0), else the target's own picture.
Texture2DPtr ReadTarget(const GpuTarget& t, bool window = false) {
  const bool has = t.fbo || window;
  auto picture = std::make_shared<Texture2D>(has ? t.width : 0, has ? t.height : 0);
  if (!has) return picture;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  if (window) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows run bottom first, as Texture2D's do.
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, picture->mutablePixels().data());
  for (Color32& p : picture->mutablePixels()) p.a = 255;
  picture->Apply();
  return picture;
}

// The six planes of a view's frustum (inside: dot(xyz, p) + w >= 0), from its view-projection matrix.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4x4& vp) {
    auto row = [&](int r) { return Vector4(vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)); };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
      const Vector4 a = row(axis);
      planes[axis * 2] = Vector4(w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w);
      planes[axis * 2 + 1] = Vector4(w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w);
    }
  }
  // Whether a box in a model's frame may show: its world box against each plane.
  bool MaySee(const Bounds& local, const Matrix4x4& model) const {
    const Vector3 c = model.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    const Vector3 world(std::abs(model(0, 0)) * e.x + std::abs(model(0, 1)) * e.y + std::abs(model(0, 2)) * e.z,
                        std::abs(model(1, 0)) * e.x + std::abs(model(1, 1)) * e.y + std::abs(model(1, 2)) * e.z,
                        std::abs(model(2, 0)) * e.x + std::abs(model(2, 1)) * e.y + std::abs(model(2, 2)) * e.z);
    for (const Vector4& p : planes) {
      const float reach = std::abs(p.x) * world.x + std::abs(p.y) * world.y + std::abs(p.z) * world.z;
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -reach) return false;
    }
    return true;
  }
};

// A rectangle of pixels, x1 and y1 just past it.
struct ScreenRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  ScreenRect Within(const ScreenRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// Where on the view a caster's blob can fall: the box below it along its up, over its span and reachAcross
// to each side, projected; the part of it behind the camera cut off at the eye. Empty when all of it is behind.
ScreenRect CasterRect(const ContactShadows::Caster& c, const Matrix4x4& viewProjection, const ScreenRect& view) {
  const Vector3 up = c.up.normalized();
  const Vector3 side = std::abs(up.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  const Vector3 e1 = Vector3::Cross(up, side).normalized(), e2 = Vector3::Cross(up, e1);
  const float across = ContactShadows::reachAcross(c);
  Vector4 corners[8];
  for (int i = 0; i < 8; ++i) {
    const float below = (i & 1) ? ContactShadows::spanTo(c) : ContactShadows::spanFrom(c);
    const Vector3 p = c.position - up * below + e1 * ((i & 2) ? across : -across) + e2 * ((i & 4) ? across : -across);
    corners[i] = viewProjection * Vector4(p, 1.0f);
  }
  constexpr float kNearW = 1e-2f;
  float x0 = 2.0f, y0 = 2.0f, x1 = -2.0f, y1 = -2.0f;
  auto add = [&](const Vector4& v) {
    const float nx = std::clamp(v.x / v.w, -2.0f, 2.0f), ny = std::clamp(v.y / v.w, -2.0f, 2.0f);
    x0 = std::min(x0, nx);
    x1 = std::max(x1, nx);
    y0 = std::min(y0, ny);
    y1 = std::max(y1, ny);
  };
  for (int i = 0; i < 8; ++i) {
    if (corners[i].w >= kNearW) add(corners[i]);
    // Each edge that crosses the eye's plane, where it crosses.
    for (int bit : {1, 2, 4}) {
      if (i & bit) continue;
      const Vector4 &a = corners[i], &b = corners[i | bit];
      if ((a.w < kNearW) == (b.w < kNearW)) continue;
      const float t = (kNearW - a.w) / (b.w - a.w);
      add(Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, kNearW));
    }
  }
  if (x1 < x0) return {};
  const float w = static_cast<float>(view.x1 - view.x0), h = static_cast<float>(view.y1 - view.y0);
  auto px = [&](float n, float size, int origin) {
    return static_cast<int>(std::floor(origin + (n * 0.5f + 0.5f) * size));
  };
  // A pixel of slack each side for rounding.
  return {px(x0, w, view.x0) - 1, px(y0, h, view.y0) - 1, px(x1, w, view.x0) + 2, px(y1, h, view.y0) + 2};
}

}  // namespace

struct RenderSystem::Impl {
  GLuint lineProgram = 0;
  // The mesh program in its variants, linked when first used: bit 0 receives contact shadows, bit 1 gloss,
  // bit 2 the sea.
  // What every program drawing a mesh's surface takes alike: where the mesh and the camera are, and the fog.
  struct SurfaceUniforms {
    GLint model, normalMatrix, viewProjection, textureScaleOffset, cameraPosition, fog, fogColor, fogRange;
    void Find(GLuint program);
    void SetView(const Matrix4x4& viewProjection, const Vector3& cameraPosition) const;
    void SetModel(const Matrix4x4& model) const;
  };
  struct MeshProgram {
    GLuint program = 0;
    SurfaceUniforms surface;
    GLint mainTex, color, lit, lightDirection, lightColor, ambient, time, gloss, shadowCount, shadows, skyZenith,
        skyHorizon, sunColor, waveHeight, lowDetail;
  };
  static constexpr int kShadowsBit = 1, kGlossBit = 2, kWaterBit = 4;
  MeshProgram meshPrograms[8]{};
  MeshProgram& ProgramFor(int variant);
  struct ShadowProgram {
    GLuint program = 0;
    SurfaceUniforms surface;
    GLint caster, casterUp, reach, span;
  } shadowProgram;
  ShadowProgram& ShadowPass();
  struct {
    GLint viewProjection, pointSize;
  } line{};
  GLuint lineVao = 0, lineVbo = 0;
  GLuint whiteTexture = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<uint64_t, GpuTarget> targets;
  GpuTarget screen;
  // The world at a lower resolution, scaled up into the screen picture under the UI (low detail).
  GpuTarget scene;
  float sceneScale = 1.0f;  // while OnRender draws into the scene picture
  // The last frame's world is in the scene picture and not yet scaled under the UI into the screen picture:
  // Present then scales it straight into the window, saving a full-screen pass, and a capture composes it.
  bool composePending = false;
  // The window's back buffer as a target (framebuffer 0), at the size it was last presented at.
  GpuTarget window;
  // While OnRender draws the world straight into the window.
  bool drawIntoWindow = false;
  // The last frame, UI and all, is in the window's back buffer rather than the screen picture: a full-screen
  // copy saved; a capture reads the back buffer, so it is taken before the swap.
  bool inWindow = false;
  uint64_t frame = 0;

  // Per camera.
  Matrix4x4 viewProjection;
  Vector3 cameraPosition;

  GpuMesh* Upload(const Mesh& m);
  GLuint TextureFor(Texture* t);
  GpuTarget* TargetFor(const RenderTexture& rt);
  void Prune();
};

RenderSystem::Impl::MeshProgram& RenderSystem::Impl::ProgramFor(int variant) {
  MeshProgram& p = meshPrograms[variant & 7];
  if (p.program) return p;
  std::string source = "#version 330 core\n";
  if (variant & kShadowsBit) source += "#define SHADOWS 1\n";
  if (variant & kGlossBit) source += "#define GLOSS 1\n";
  if (variant & kWaterBit) source += "#define WATER 1\n";
  source += shaders::kCasterShade;
  source += shaders::kMeshFragmentBody;
  p.program = LinkShaderProgram(shaders::kMeshVertex, source.c_str(), "RenderSystem");
  auto u = [&](const char* name) { return glGetUniformLocation(p.program, name); };
  p.surface.Find(p.program);
  p.mainTex = u("uMainTex");
  p.color = u("uColor");
  p.lit = u("uLit");
  p.lightDirection = u("uLightDirection");
  p.lightColor = u("uLightColor");
  p.ambient = u("uAmbient");
  p.time = u("uTime");
  p.gloss = u("uGloss");
  p.shadowCount = u("uShadowCount");
  p.shadows = u("uShadows");
  p.skyZenith = u("uSkyZenith");
  p.skyHorizon = u("uSkyHorizon");
  p.sunColor = u("uSunColor");
  p.waveHeight = u("uWaveHeight");
  p.lowDetail = u("uLowDetail");
  return p;
}

RenderSystem::Impl::ShadowProgram& RenderSystem::Impl::ShadowPass() {
  ShadowProgram& p = shadowProgram;
  if (p.program) return p;
  std::string source = std::string("#version 330 core\n") + shaders::kCasterShade + shaders::kShadowPassFragmentBody;
  p.program = LinkShaderProgram(shaders::kMeshVertex, source.c_str(), "RenderSystem");
  auto u = [&](const char* name) { return glGetUniformLocation(p.program, name); };
  p.surface.Find(p.program);
  p.caster = u("uCaster");
  p.casterUp = u("uCasterUp");
  p.reach = u("uReach");
  p.span = u("uSpan");
  return p;
}

void RenderSystem::Impl::SurfaceUniforms::Find(GLuint program) {
  auto u = [&](const char* name) { return glGetUniformLocation(program, name); };
  model = u("uModel");
  normalMatrix = u("uNormalMatrix");
  viewProjection = u("uViewProjection");
  textureScaleOffset = u("uTextureScaleOffset");
  cameraPosition = u("uCameraPosition");
  fog = u("uFog");
  fogColor = u("uFogColor");
  fogRange = u("uFogRange");
}

void RenderSystem::Impl::SurfaceUniforms::SetView(const Matrix4x4& inViewProjection,
                                                  const Vector3& inCameraPosition) const {
  SetMatrix(viewProjection, inViewProjection);
  glUniform3f(cameraPosition, inCameraPosition.x, inCameraPosition.y, inCameraPosition.z);
  glUniform1i(fog, RenderSettings::fog ? 1 : 0);
  const Color& colour = RenderSettings::fogColor;
  glUniform3f(fogColor, colour.r, colour.g, colour.b);
  glUniform2f(fogRange, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
}

void RenderSystem::Impl::SurfaceUniforms::SetModel(const Matrix4x4& inModel) const {
  SetMatrix(model, inModel);
  SetMatrix(normalMatrix, inModel.inverse().transpose());
}

GpuMesh* RenderSystem::Impl::Upload(const Mesh& m) {
  GpuMesh& g = meshes[m.id()];
  g.lastUsed = frame;
  if (g.version == m.version() && g.vao) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.version = m.version();
  g.bounds = m.bounds();
  const size_t n = m.vertices.size();
  std::vector<Vector3> computedNormals;
  const std::vector<Vector3>* normals = &m.normals;
  if (m.normals.size() != n) {
    Mesh copy = m;
    copy.RecalculateNormals();
    computedNormals = std::move(copy.normals);
    normals = &computedNormals;
  }
  // Position, normal, uv, colour.
  std::vector<float> data;
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = m.vertices[i];
    const Vector3& nr = (*normals)[i];
    Vector2 uv = m.uv.size() == n ? m.uv[i] : Vector2(0, 0);
    Color c = m.colors.size() == n ? m.colors[i] : Color::white();
    data.insert(data.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // Triangles that point outside the vertex array are dropped rather than handed to the driver.
  std::vector<GLuint> indices;
  indices.reserve(m.triangles.size());
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    int count = static_cast<int>(n);
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    indices.insert(indices.end(), {GLuint(a), GLuint(b), GLuint(c)});
  }
  g.indexCount = static_cast<GLsizei>(indices.size());
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint attr = 0; attr < 4; ++attr) {
    glEnableVertexAttribArray(attr);
    glVertexAttribPointer(attr, sizes[attr], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += sizes[attr] * sizeof(float);
  }
  glBindVertexArray(0);
  return &g;
}

GpuTarget* RenderSystem::Impl::TargetFor(const RenderTexture& rt) {
  GpuTarget& t = targets[rt.id()];
  t.lastUsed = frame;
  return EnsureTarget(t, rt.width(), rt.height()) ? &t : nullptr;
}

GLuint RenderSystem::Impl::TextureFor(Texture* t) {
  if (!t) return whiteTexture;
  if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
    GpuTarget* target = TargetFor(*rt);
    return target ? target->color : whiteTexture;
  }
  auto* t2 = dynamic_cast<Texture2D*>(t);
  if (!t2 || t2->width() <= 0 || t2->height() <= 0) return whiteTexture;
  GpuTexture& g = textures[t2->id()];
  g.lastUsed = frame;
  if (!g.texture) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  if (g.version != t2->version()) {
    g.version = t2->version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t2->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  bool point = t2->filterMode == FilterMode::kPoint;
  // The nearest mip level, not a blend of two: half the texel reads on a software rasteriser.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  GLint wrap = t2->wrapMode == TextureWrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.texture;
}

void RenderSystem::Impl::Prune() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frame - it->second.lastUsed > kStaleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.lastUsed > kStaleFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets.begin(); it != targets.end();) {
    if (frame - it->second.lastUsed > kStaleFrames) {
      ReleaseTarget(it->second);
      it = targets.erase(it);
    } else {
      ++it;
    }
  }
}

RenderSystem::RenderSystem() : mImpl(std::make_unique<Impl>()) {
  Impl& s = *mImpl;
  s.ProgramFor(0);  // the plain variant now, so a broken driver shows at once
  s.lineProgram = LinkShaderProgram(shaders::kLineVertex, shaders::kLineFragment, "RenderSystem");
  s.line = {glGetUniformLocation(s.lineProgram, "uViewProjection"), glGetUniformLocation(s.lineProgram, "uPointSize")};

  glGenVertexArrays(1, &s.lineVao);
  glGenBuffers(1, &s.lineVbo);
  glBindVertexArray(s.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  mParticles = std::make_unique<ParticleRenderer>();
  AddPass(mParticles.get(), RenderStage::kAfterTransparent);
  sCurrent = this;
}

RenderSystem::~RenderSystem() {
  for (RenderOverlay* o : std::vector<RenderOverlay*>(mOverlays)) o->ReleaseGpu();
  mOverlays.clear();
  for (const StagedPass& p : std::vector<StagedPass>(mPasses)) p.pass->ReleaseGpu();
  mPasses.clear();
  mParticles.reset();
  Impl& s = *mImpl;
  s.frame += kStaleFrames + 2;
  for (auto& [id, m] : s.meshes) m.lastUsed = 0;
  for (auto& [id, t] : s.textures) t.lastUsed = 0;
  for (auto& [id, t] : s.targets) t.lastUsed = 0;
  s.Prune();
  ReleaseTarget(s.screen);
  ReleaseTarget(s.scene);
  glDeleteTextures(1, &s.whiteTexture);
  glDeleteBuffers(1, &s.lineVbo);
  glDeleteVertexArrays(1, &s.lineVao);
  for (auto& p : s.meshPrograms)
    if (p.program) glDeleteProgram(p.program);
  if (s.shadowProgram.program) glDeleteProgram(s.shadowProgram.program);
  glDeleteProgram(s.lineProgram);
  if (sCurrent == this) sCurrent = nullptr;
}

void RenderSystem::OnRender() {
  if (!mDrawing) return;
  Impl& s = *mImpl;
  ++s.frame;
  mDrawCalls = 0;
  if (!EnsureTarget(s.screen, Screen::width(), Screen::height())) return;
#ifdef FW_HAVE_DEBUG_LINES
  if (DebugLines::enabled() && !DebugLines::lines().empty()) {
    LineBatch debug;
    for (const DebugLine& l : DebugLines::lines()) {
      debug.points.push_back(l.from);
      debug.points.push_back(l.to);
      debug.colors.push_back(l.color);
    }
    Graphics::DrawLines(std::move(debug));
  }
#endif
  std::vector<Camera*> cameras = Camera::allCameras();
  // A software renderer pays for every pixel: low detail draws the world on fewer and scales it up, while the
  // UI stays sharp at the screen's own size.
  const bool scaled = RenderSettings::lowDetail &&
                      EnsureTarget(s.scene, std::max(1, static_cast<int>(Screen::width() * kLowDetailScale)),
                                   std::max(1, static_cast<int>(Screen::height() * kLowDetailScale)));
  // A window of the screen's size that took the last frame takes this one straight, with no copy.
  const bool direct = !scaled && s.window.width == Screen::width() && s.window.height == Screen::height();
  GpuTarget& sceneTarget = scaled ? s.scene : direct ? s.window : s.screen;
  s.sceneScale = scaled ? kLowDetailScale : 1.0f;
  s.drawIntoWindow = direct;
  s.composePending = false;
  s.inWindow = false;
  bool screenCleared = false;
  for (Camera* c : cameras) {
    if (!c->targetTexture && !screenCleared) {
      // Whatever no camera covers is black, as on a real screen.
      glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      screenCleared = true;
    }
    RenderCamera(*c);
  }
  s.sceneScale = 1.0f;
  s.drawIntoWindow = false;
  s.screen.drawn = true;
  if (!screenCleared) {
    glBindFramebuffer(GL_FRAMEBUFFER, s.screen.fbo);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (scaled) {
    s.composePending = true;
  } else if (direct) {
    s.inWindow = true;
  }
  if (s.inWindow)
    DrawOverlays(s.window.fbo, s.window.width, s.window.height);
  else if (!s.composePending)
    DrawOverlays(s.screen.fbo, s.screen.width, s.screen.height);
  if (s.frame % 60 == 0) s.Prune();
}

void RenderSystem::DrawOverlays(unsigned int framebuffer, int width, int height) {
  for (RenderOverlay* o : std::vector<RenderOverlay*>(mOverlays)) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    o->DrawOverlay(*this);
  }
}

void RenderSystem::ScaleSceneInto(unsigned int framebuffer, int width, int height) {
  const Impl& s = *mImpl;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scene.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, s.scene.width, s.scene.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  DrawOverlays(framebuffer, width, height);
}

void RenderSystem::ComposeScreen() {
  Impl& s = *mImpl;
  if (!s.composePending) return;
  ScaleSceneInto(s.screen.fbo, s.screen.width, s.screen.height);
  s.composePending = false;
}

void RenderSystem::AddPass(RenderPass* pass, RenderStage stage) {
  if (!pass) return;
  RemovePass(pass);
  // Stable: equal orders keep the order they were added in.
  auto at = std::upper_bound(mPasses.begin(), mPasses.end(), pass->order(),
                             [](int order, const StagedPass& p) { return order < p.pass->order(); });
  mPasses.insert(at, StagedPass{pass, stage});
}

void RenderSystem::RemovePass(RenderPass* pass) {
  std::erase_if(mPasses, [&](const StagedPass& p) { return p.pass == pass; });
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  if (overlay && std::find(mOverlays.begin(), mOverlays.end(), overlay) == mOverlays.end())
    mOverlays.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) { std::erase(mOverlays, overlay); }

unsigned int RenderSystem::TextureName(Texture* texture) { return mImpl->TextureFor(texture); }

void RenderSystem::OnFrameStart() {
#ifdef FW_HAVE_DEBUG_LINES
  // Game time has moved on: last frame's single-frame lines go.
  DebugLines::Expire(Time::timeAsDouble());
#endif
}

void RenderSystem::OnFrameEnd() { Graphics::ClearQueue(); }

void RenderSystem::OnSceneLoaded() { mImpl->Prune(); }

void RenderSystem::RenderCamera(Camera& camera) {
  Impl& s = *mImpl;
  GpuTarget* target = &s.screen;
  float scale = 1.0f;
  if (camera.targetTexture) {
    target = s.TargetFor(*camera.targetTexture);
    if (!target) return;
  } else if (s.sceneScale < 1.0f) {
    target = &s.scene;
    scale = s.sceneScale;
  } else if (s.drawIntoWindow) {
    target = &s.window;
  } else if (!EnsureTarget(s.screen, Screen::width(), Screen::height())) {
    return;
  } else {
    // Drawn into the screen picture: neither the scene picture nor the window holds the screen's now.
    s.composePending = false;
    s.inWindow = false;
  }
  target->drawn = true;
  Rect r = camera.pixelRect();
  r = Rect(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
  GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  GLsizei w = static_cast<GLsizei>(r.width + 0.5f), h = static_cast<GLsizei>(r.height + 0.5f);
  if (w <= 0 || h <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::kSolidColor) {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::kDepth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  RenderView view;
  view.camera = &camera;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = camera.transform().position();
  view.framebuffer = target->fbo;
  view.x = x;
  view.y = y;
  view.width = w;
  view.height = h;
  s.viewProjection = view.viewProjection;
  s.cameraPosition = view.cameraPosition;

  World* world = World::Current();
  struct Item {
    MeshRenderer* renderer;
    Material* material;
    const Mesh* mesh;
    float distance;
  };
  std::vector<Item> opaque, transparent;
  static Material fallback;  // plain white, lit
  // Meshes wholly outside the view cost the vertex work of drawing them and show nothing.
  const Frustum frustum(view.viewProjection);
  if (world) {
    for (MeshRenderer* mr : world->FindObjectsOfType<MeshRenderer>()) {
      if (!((camera.cullingMask >> (mr->gameObject()->layer() & 31)) & 1)) continue;
      auto* filter = mr->GetComponent<MeshFilter>();
      if (!filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
      GpuMesh* g = s.Upload(*filter->mesh);
      if (!frustum.MaySee(g->bounds, mr->transform().localToWorldMatrix())) continue;
      Material* m = mr->sharedMaterial() ? mr->sharedMaterial() : &fallback;
      Item item{mr, m, filter->mesh.get(), 0.0f};
      if (m->transparent) {
        item.distance = (mr->transform().position() - s.cameraPosition).sqrMagnitude();
        transparent.push_back(item);
      } else {
        opaque.push_back(item);
      }
    }
  }
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Item& a, const Item& b) { return a.material->renderQueue < b.material->renderQueue; });
  std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    return a.distance > b.distance;
  });

  // The sun: the first enabled directional light.
  if (world) {
    for (Light* l : world->FindObjectsOfType<Light>()) {
      view.lightDirection = l->transform().forward().normalized();
      view.lightColor = l->color * l->intensity;
      break;
    }
  }

  // The state every stage starts from; passes may leave anything else behind.
  auto restoreState = [&](bool blend) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // clockwise faces the viewer
    glActiveTexture(GL_TEXTURE0);
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  };
  auto runPasses = [&](RenderStage stage, bool blend) {
    for (const StagedPass& p : mPasses) {
      if (p.stage != stage) continue;
      int layer = p.pass->layer();
      if (layer >= 0 && !((camera.cullingMask >> (layer & 31)) & 1)) continue;
      restoreState(blend);
      p.pass->Draw(*this, view);
    }
  };
  // The casters nearest the camera; far ones' blobs are too small to see.
  std::vector<float> shadows;
  std::vector<ContactShadows::Caster> casters;
  if (!RenderSettings::lowDetail) {
    casters = ContactShadows::casters();
    std::stable_sort(casters.begin(), casters.end(), [&](const auto& a, const auto& b) {
      return (a.position - s.cameraPosition).sqrMagnitude() < (b.position - s.cameraPosition).sqrMagnitude();
    });
    std::erase_if(casters, [&](const auto& c) {
      return (c.position - s.cameraPosition).sqrMagnitude() >
             ContactShadows::kMaxDistance * ContactShadows::kMaxDistance;
    });
    if (casters.size() > size_t{ContactShadows::kMaxCasters}) casters.resize(ContactShadows::kMaxCasters);
    for (const auto& c : casters) shadows.insert(shadows.end(), {c.position.x, c.position.y, c.position.z, c.radius});
  }
  // The variant in use this stage, and the frame's settings given to it when first used.
  Impl::MeshProgram* current = nullptr;
  auto useMeshProgram = [&](bool blend) {
    restoreState(blend);
    current = nullptr;
  };
  auto useVariant = [&](int variant) {
    Impl::MeshProgram& p = s.ProgramFor(variant);
    if (current == &p) return;
    current = &p;
    glUseProgram(p.program);
    p.surface.SetView(s.viewProjection, s.cameraPosition);
    const Vector3& lightDir = view.lightDirection;
    const Color& lightColor = view.lightColor;
    glUniform3f(p.lightDirection, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
    const Color& amb = RenderSettings::ambientLight;
    glUniform3f(p.ambient, amb.r, amb.g, amb.b);
    glUniform1i(p.mainTex, 0);
    glUniform1f(p.time, static_cast<float>(std::fmod(Time::timeAsDouble(), 3600.0)));
    const Color& zenith = RenderSettings::skyZenith;
    const Color& horizon = RenderSettings::skyHorizon;
    const Color& sun = RenderSettings::sunColor;
    glUniform3f(p.skyZenith, zenith.r, zenith.g, zenith.b);
    glUniform3f(p.skyHorizon, horizon.r, horizon.g, horizon.b);
    glUniform3f(p.sunColor, sun.r, sun.g, sun.b);
    glUniform1f(p.waveHeight, RenderSettings::waveHeight);
    glUniform1i(p.lowDetail, RenderSettings::lowDetail ? 1 : 0);
    glUniform1i(p.shadowCount, static_cast<GLint>(shadows.size() / 4));
    if (!shadows.empty()) glUniform4fv(p.shadows, static_cast<GLsizei>(shadows.size() / 4), shadows.data());
  };

  // Lit opaque meshes take their shadows from the pass after them; the sea and blended ones shade their own.
  auto shadedByPass = [&](const Item& item) {
    const Material& m = *item.material;
    return m.lit && !m.transparent && m.GetFloat("_Water") <= 0.5f;
  };
  std::vector<const Item*> shadowReceivers;
  auto draw = [&](const Item& item) {
    GpuMesh* g = s.Upload(*item.mesh);
    if (!g || g->indexCount == 0) return;
    const Material& m = *item.material;
    const float gloss = m.GetFloat("_Gloss");
    int variant = 0;
    if (m.GetFloat("_Water") > 0.5f) variant |= Impl::kWaterBit;
    if (gloss > 0.0f && m.lit && !RenderSettings::lowDetail) variant |= Impl::kGlossBit;
    if (m.GetFloat("_ReceiveShadows") > 0.5f && !shadows.empty()) {
      if (shadedByPass(item))
        shadowReceivers.push_back(&item);
      else
        variant |= Impl::kShadowsBit;
    }
    useVariant(variant);
    const Impl::MeshProgram& p = *current;
    p.surface.SetModel(item.renderer->transform().localToWorldMatrix());
    Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    glUniform4f(p.surface.textureScaleOffset, scale.x, scale.y, offset.x, offset.y);
    Color c = m.color();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform1i(p.lit, m.lit ? 1 : 0);
    glUniform1f(p.gloss, gloss);
    glBindTexture(GL_TEXTURE_2D, s.TextureFor(m.mainTexture()));
    if (m.cullBack)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++mDrawCalls;
  };
  // Each caster's blob: the receivers drawn again inside the caster's rectangle on screen, depth equal,
  // multiplying what is there. Only the pixels near a caster pay for its shadow.
  auto drawShadows = [&] {
    if (shadowReceivers.empty()) return;
    Impl::ShadowProgram& p = s.ShadowPass();
    glUseProgram(p.program);
    p.surface.SetView(s.viewProjection, s.cameraPosition);
    glUniform4f(p.surface.textureScaleOffset, 1, 1, 0, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    const ScreenRect viewRect{x, y, x + w, y + h};
    for (const ContactShadows::Caster& c : casters) {
      const ScreenRect r = CasterRect(c, view.viewProjection, viewRect).Within(viewRect);
      if (r.empty()) continue;
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      glUniform4f(p.caster, c.position.x, c.position.y, c.position.z, c.radius);
      const Vector3 up = c.up.normalized();
      glUniform3f(p.casterUp, up.x, up.y, up.z);
      glUniform1f(p.reach, ContactShadows::reachAcross(c));
      glUniform2f(p.span, ContactShadows::spanFrom(c), ContactShadows::spanTo(c));
      for (const Item* item : shadowReceivers) {
        GpuMesh* g = s.Upload(*item->mesh);
        p.surface.SetModel(item->renderer->transform().localToWorldMatrix());
        if (item->material->cullBack)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++mDrawCalls;
      }
    }
    glBindVertexArray(0);
  };
  runPasses(RenderStage::kBackground, false);
  useMeshProgram(false);
  for (const Item& item : opaque) draw(item);
  drawShadows();
  runPasses(RenderStage::kAfterOpaque, false);
  useMeshProgram(true);
  glDepthMask(GL_FALSE);
  for (const Item& item : transparent) draw(item);
  runPasses(RenderStage::kAfterTransparent, true);
  restoreState(true);

  // The frame's lines and points, unlit, blended.
  glUseProgram(s.lineProgram);
  SetMatrix(s.line.viewProjection, s.viewProjection);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(s.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
  std::vector<float> data;
  auto upload = [&](const std::vector<Vector3>& points, const std::vector<Color>& colors, size_t perColor) {
    data.clear();
    data.reserve(points.size() * 7);
    for (size_t i = 0; i < points.size(); ++i) {
      size_t ci = i / perColor;
      Color c = colors.empty() ? Color::white() : colors[ci < colors.size() ? ci : colors.size() - 1];
      if (colors.size() == 1) c = colors[0];
      data.insert(data.end(), {points[i].x, points[i].y, points[i].z, c.r, c.g, c.b, c.a});
    }
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
  };
  glUniform1f(s.line.pointSize, 1.0f);
  for (const LineBatch& b : Graphics::queuedLines()) {
    if (b.camera && b.camera != &camera) continue;
    upload(b.points, b.colors, 2);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(b.points.size() / 2 * 2));
    ++mDrawCalls;
  }
  for (const PointBatch& b : Graphics::queuedPoints()) {
    if (b.camera && b.camera != &camera) continue;
    glUniform1f(s.line.pointSize, b.size);
    upload(b.positions, b.colors, 1);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(b.positions.size()));
    ++mDrawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::Present(int windowWidth, int windowHeight) {
  Impl& s = *mImpl;
  s.window.width = windowWidth;
  s.window.height = windowHeight;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_SCISSOR_TEST);
  // Already there. A window resized since the frame began shows it unscaled once; the next is drawn to fit.
  if (s.inWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (!s.screen.fbo) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // The UI is laid out for the screen's size: only a window of that size takes it straight.
  if (s.composePending && s.screen.width == windowWidth && s.screen.height == windowHeight) {
    ScaleSceneInto(0, windowWidth, windowHeight);
    return;
  }
  ComposeScreen();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen.fbo);
  glBlitFramebuffer(0, 0, s.screen.width, s.screen.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    (s.screen.width == windowWidth && s.screen.height == windowHeight) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Texture2DPtr RenderSystem::CaptureScreen() {
  const GpuTarget& t = mImpl->screen;
  if (!t.drawn) return std::make_shared<Texture2D>(0, 0);
  if (mImpl->inWindow) return ReadTarget(mImpl->window, true);
  ComposeScreen();
  return ReadTarget(t);
}

Texture2DPtr RenderSystem::ReadPixels(const RenderTexture& target) {
  auto it = mImpl->targets.find(target.id());
  if (it == mImpl->targets.end() || !it->second.drawn) return std::make_shared<Texture2D>(0, 0);
  return ReadTarget(it->second);
}

Texture2DPtr ScreenCapture::CaptureScreenshotAsTexture() {
  RenderSystem* r = RenderSystem::Current();
  if (!r) {
    LogWarning("ScreenCapture: nothing renders in this run");
    return nullptr;
  }
  return r->CaptureScreen();
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  Texture2DPtr picture = CaptureScreenshotAsTexture();
  return picture && picture->WritePNG(path);
}

namespace {
// The look of the scene keeps its storage for its many readers; a fresh engine starts from the default.
const EngineContext::ResetHook kDefaultLook{[] { RenderSettings::Reset(); }};
}  // namespace

}  // namespace fw
