// Design: the renderer draws each frame camera by camera (OnRender), each camera in stages of its own
// (CameraStages.cpp), then the overlays (the UI) into whichever picture holds the frame: the screen
// picture, the window's back buffer when it took the world straight, or, at low detail, the small scene
// picture scaled up under the UI there or at Present. GPU copies of meshes, textures and targets live in
// Impl (RenderSystemImpl.h), keyed by their objects' ids, and are let go when unused for a while.
// GL calls stay inside engine/render: code above it draws through ShaderProgram, GpuBuffer,
// VertexLayout, OffscreenTarget and GpuState.
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystemImpl.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureSampling.h"
#include "engine/scene/Application.h"
#include "engine/scene/EngineContext.h"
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

}  // namespace

// Deletes only the GL objects that exist, so a half-built target can be released too, as
// EnsureTarget does when the framebuffer turns out incomplete.
void ReleaseTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Forgetting the names and the size makes the next EnsureTarget build everything anew instead of
  // taking its early return.
  t = GpuTarget();
}

// (Re)makes a colour and depth target of the size; false if the driver refuses.
bool EnsureTarget(GpuTarget& t, int width, int height) {
  // A minimised window can ask for 0x0; clamped, that becomes a 1x1 target, which GL can still
  // attach and draw to.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Asking each frame is cheap: only a change of size gets past here, and the old picture is then
  // lost. A successful remake leaves the new framebuffer bound, so whoever draws next must bind
  // its own.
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
Texture2DPtr ReadTarget(const GpuTarget& t, bool window) {
  const bool has = t.fbo || window;
  // With nothing to read from, the result is an empty 0x0 picture rather than null, so callers can
  // use it without a check.
  auto picture = std::make_shared<Texture2D>(has ? t.width : 0, has ? t.height : 0);
  if (!has) return picture;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  if (window) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows run bottom first, as Texture2D's do.
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, picture->mutablePixels().data());
  // The alpha read back is whatever drawing left in the target; a picture of the screen has to be
  // opaque.
  for (Color32& p : picture->mutablePixels()) p.a = 255;
  picture->Apply();
  return picture;
}

// Variants are compiled on first use and kept, one for each combination of the three feature bits;
// the mask keeps the index within 0..7. The reference points into meshPrograms, so it stays good
// for as long as Impl lives.
RenderSystem::Impl::MeshProgram& RenderSystem::Impl::ProgramFor(int variant) {
  MeshProgram& p = meshPrograms[variant & 7];
  if (p.program) return p;
  // GLSL wants the version line before anything else, so the defines follow it, and they must come
  // before the bodies that test them.
  std::string source = "#version 330 core\n";
  if (variant & kShadowsBit) source += "#define SHADOWS 1\n";
  if (variant & kGlossBit) source += "#define GLOSS 1\n";
  if (variant & kWaterBit) source += "#define WATER 1\n";
  source += shaders::kCasterShade;
  source += shaders::kMeshFragmentBody;
  p.program = LinkShaderProgram(shaders::kMeshVertex, source.c_str(), "RenderSystem");
  // A uniform that a variant does not use gets location -1, and GL ignores writes to that, so
  // callers may set every field whichever variant is bound.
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

// Shares the mesh vertex shader and the caster shading code with ProgramFor, so a change to either
// affects both programs. Compiled on first use, so a scene that never asks for it never pays for
// it.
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

// The uniforms both the mesh and the shadow programs have, looked up for each program apart
// because locations differ from one to the next.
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

// Writes to whichever program is bound, so glUseProgram with the program these locations came from
// must come first. Fog is read from RenderSettings at the call, so a change there shows from the
// next SetView on.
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
  // Normals need the inverse transpose to stay square to a surface under uneven scale. Scaled by
  // (2,1,1), a surface running along (1,-1,0) runs along (2,-1,0); its normal (1,1,0) becomes
  // (0.5,1,0), and their dot product is still 1 - 1 = 0.
  SetMatrix(normalMatrix, inModel.inverse().transpose());
}

// Returns the GPU copy of a mesh, rebuilt in full when its version has moved. An edit to the
// vertices or triangles that leaves the version alone is therefore not seen here.
GpuMesh* RenderSystem::Impl::Upload(const Mesh& m) {
  GpuMesh& g = meshes[m.id()];
  g.lastUsed = frame;
  // The vao test is for a new entry, whose starting version could happen to equal the mesh's own.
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
    // The mesh is const and belongs to the caller, so missing normals are worked out on a copy;
    // the mesh itself stays without them.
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
    // A uv or colour list whose length does not match the vertices is ignored whole: each vertex
    // then gets (0,0) or white, never a mix of given and default values.
    Vector2 uv = m.uv.size() == n ? m.uv[i] : Vector2(0, 0);
    Color c = m.colors.size() == n ? m.colors[i] : Color::white();
    data.insert(data.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // Triangles that point outside the vertex array are dropped rather than handed to the driver.
  std::vector<GLuint> indices;
  indices.reserve(m.triangles.size());
  // Stops before an incomplete triple: with 7 indices, t takes 0 and 3, and the last index is left
  // out.
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    int count = static_cast<int>(n);
    // With 4 vertices, a triangle (0,1,4) is dropped, since 4 is one past the last index; the rest
    // of the mesh still draws.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    indices.insert(indices.end(), {GLuint(a), GLuint(b), GLuint(c)});
  }
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.pieces = MeshPieces::Split(m.vertices, indices);
  // The vertex array records the index buffer and attribute layout set while it is bound, so it
  // has to be bound before them.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  // One vertex takes 48 bytes: position at 0, normal at 12, uv at 24, colour at 32. The sizes, the
  // stride and the order of the insert above must change together, along with the attribute
  // locations in the mesh vertex shader.
  for (GLuint attr = 0; attr < 4; ++attr) {
    glEnableVertexAttribArray(attr);
    glVertexAttribPointer(attr, sizes[attr], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += sizes[attr] * sizeof(float);
  }
  // Unbound so that a later index buffer binding elsewhere cannot end up in this mesh's vertex
  // array.
  glBindVertexArray(0);
  return &g;
}

// Makes the GL target at first use and remakes it when the RenderTexture's size changes. Null
// means the driver refused; TextureFor then falls back to white.
GpuTarget* RenderSystem::Impl::TargetFor(const RenderTexture& rt) {
  GpuTarget& t = targets[rt.id()];
  t.lastUsed = frame;
  return EnsureTarget(t, rt.width(), rt.height()) ? &t : nullptr;
}

// Gives a GL name for any kind of texture, uploading if needed, and the white texture when there
// is nothing to sample, so a caller never gets 0 for a null or empty one. Some paths return
// without binding anything, so the caller must bind the returned name itself.
GLuint RenderSystem::Impl::TextureFor(Texture* t) {
  if (!t) return whiteTexture;
  if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
    GpuTarget* target = TargetFor(*rt);
    return target ? target->color : whiteTexture;
  }
  if (auto* alpha = dynamic_cast<AlphaTexture*>(t)) return AlphaTextureFor(*alpha);
  auto* t2 = dynamic_cast<Texture2D*>(t);
  if (!t2 || t2->width() <= 0 || t2->height() <= 0) return whiteTexture;
  // Texture2D and AlphaTexture copies share this map, which relies on their ids never being the
  // same.
  GpuTexture& g = textures[t2->id()];
  g.lastUsed = frame;
  if (!g.texture) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  if (g.version != t2->version()) {
    g.version = t2->version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t2->pixels().data());
    // New pixels replace only the largest level; the smaller ones still hold the old picture until
    // they are made again below.
    g.mips = false;
  }
  // A negative value means the driver has not been asked yet. It becomes 1 before the query, so
  // the question is put once, and a software renderer or a driver without the extension stays at
  // 1, which leaves anisotropic filtering off.
  if (maxAnisotropy < 0.0f) {
    maxAnisotropy = 1.0f;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer && TextureSampling::IsSoftwareRasteriser(renderer);
    if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")))
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
  }
  const TextureSampling sampling = TextureSampling::For(t2->filterMode, RenderSettings::lowDetail, maxAnisotropy);
  // Starts from the full mipmapped filter and steps down only for the cases named, so any other
  // MinFilter value ends up blending between levels.
  GLint minFilter = GL_LINEAR_MIPMAP_LINEAR;
  if (sampling.minFilter == TextureSampling::MinFilter::kNearest) minFilter = GL_NEAREST;
  if (sampling.minFilter == TextureSampling::MinFilter::kLinearNearestMip) minFilter = GL_LINEAR_MIPMAP_NEAREST;
  if (sampling.minFilter == TextureSampling::MinFilter::kLinearNoMips) minFilter = GL_LINEAR;
  // Made only for a filter that reads them.
  if (minFilter != GL_LINEAR && minFilter != GL_NEAREST && !g.mips) {
    glGenerateMipmap(GL_TEXTURE_2D);
    g.mips = true;
  }
  // Sampling is set on each call, not only with new pixels, because the filter depends on
  // lowDetail and filterMode, which can change while the version stays the same.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.magnifyLinear ? GL_LINEAR : GL_NEAREST);
  if (maxAnisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, sampling.anisotropy);
  GLint wrap = t2->wrapMode == TextureWrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.texture;
}

// Uploads one byte a pixel, a quarter of what RGBA takes. Unlike the Texture2D path, filter and
// wrap are set only along with new pixels, so they take effect when the version moves.
GLuint RenderSystem::Impl::AlphaTextureFor(const AlphaTexture& t) {
  if (t.width() <= 0 || t.height() <= 0) return whiteTexture;
  GpuTexture& g = textures[t.id()];
  g.lastUsed = frame;
  if (g.texture && g.version == t.version()) return g.texture;
  if (!g.texture) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  g.version = t.version();
  // Rows are packed tightly. At GL's default alignment of 4, a row 5 pixels wide would be read as
  // 8 bytes and each following row would slip by 3.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, t.alphas().data());
  // Sampled as white with the coverage as alpha, so every program that draws a picture draws it as is.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Glyphs are drawn at about the size they were baked at, so there are no smaller levels to make: a
  // software renderer would compile a program to make them, before the first frame.
  const GLint filter = t.filterMode == FilterMode::kPoint ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = t.wrapMode == TextureWrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.texture;
}

// Deletes GPU copies that no draw has asked for in more than kStaleFrames frames. Nothing tells
// the renderer when a mesh or texture dies, so age is the only sign; one that is asked for again
// later is simply uploaded again. Needs a current GL context.
void RenderSystem::Impl::Prune() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frame - it->second.lastUsed > kStaleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry, so the loop moves on by itself only when nothing was
      // removed.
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
  // A line vertex is 7 floats, 28 bytes: position at 0, then an RGBA colour at 12.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter reads mipmaps, and a texture without them counts as incomplete
  // and samples as black, so even this single pixel needs a plain filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  mParticles = std::make_unique<ParticleRenderer>();
  // Particles go through the same pass list as passes added from outside; mPasses holds only a
  // plain pointer, while mParticles owns the object.
  AddPass(mParticles.get(), RenderStage::kAfterTransparent);
  sCurrent = this;
}

RenderSystem::~RenderSystem() {
  // Walks a copy, since an overlay may take itself off the list while it lets go of its GPU
  // objects. The GL context must still be current throughout this destructor.
  for (RenderOverlay* o : std::vector<RenderOverlay*>(mOverlays)) o->ReleaseGpu();
  mOverlays.clear();
  for (const StagedPass& p : std::vector<StagedPass>(mPasses)) p.pass->ReleaseGpu();
  mPasses.clear();
  // Only after mPasses is empty, as the list held a plain pointer to it.
  mParticles.reset();
  Impl& s = *mImpl;
  // Makes every entry look stale: with lastUsed at 0 and the frame count past kStaleFrames, Prune
  // empties all three maps, so the deletion code is written only once.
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
  // A newer renderer may have taken over as the current one; then it stays.
  if (sCurrent == this) sCurrent = nullptr;
}

void RenderSystem::OnRender() {
  mBlend.SetInFrame(true);
  Draw();
}

// Draws an extra picture without a game step. Both this and OnRender end in Draw and differ only
// in what mBlend is told, which has to happen before any camera draws.
void RenderSystem::DrawBetweenFrames() {
  mBlend.SetInFrame(false);
  Draw();
}

void RenderSystem::Draw() {
  // With drawing off the frame counter stands still too, so no GPU copy ages meanwhile.
  if (!mDrawing) return;
  Impl& s = *mImpl;
  ++s.frame;
  mDrawCalls = 0;
  // The full-size target is kept even when the world goes elsewhere: ComposeScreen and frames
  // without a screen camera still need it.
  if (!EnsureTarget(s.screen, Screen::width(), Screen::height())) return;
#ifdef FW_HAVE_DEBUG_LINES
  // Queued before the cameras run, so they find the lines in place. Each line adds two points but
  // one colour.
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
  // Scaled wins over direct, because a small picture always needs a scaling step before it can be
  // shown.
  GpuTarget& sceneTarget = scaled ? s.scene : direct ? s.window : s.screen;
  // Set for the camera stages, which draw inside the loop below, and put back after it so that no
  // later drawing takes over this frame's scale or target.
  s.sceneScale = scaled ? kLowDetailScale : 1.0f;
  s.drawIntoWindow = direct;
  s.composePending = false;
  s.inWindow = false;
  bool screenCleared = false;
  for (Camera* c : cameras) {
    // Cleared once, just before the first camera that draws to the screen; later ones draw over
    // what it left. Cameras with a targetTexture neither cause nor need this clear.
    if (!c->targetTexture && !screenCleared) {
      // Whatever no camera covers is black, as on a real screen.
      glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
      // glClear keeps to the scissor box, so a box left over from earlier drawing would leave old
      // pixels around it.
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
  // No camera drew to the screen, so the black picture goes into the screen target whatever was
  // chosen above. composePending and inWindow both stay false, so the overlays and Present use
  // that target as well.
  if (!screenCleared) {
    glBindFramebuffer(GL_FRAMEBUFFER, s.screen.fbo);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (scaled) {
    s.composePending = true;
  } else if (direct) {
    s.inWindow = true;
  }
  // While a compose is pending the overlays wait for ScaleSceneInto; drawn now, they would miss
  // the scaled picture that is still to be laid under them.
  if (s.inWindow)
    DrawOverlays(s.window.fbo, s.window.width, s.window.height);
  else if (!s.composePending)
    DrawOverlays(s.screen.fbo, s.screen.width, s.screen.height);
  // One sweep every 60 draws, so a stale copy can stay up to 59 draws past its limit.
  if (s.frame % 60 == 0) s.Prune();
}

void RenderSystem::DrawOverlays(unsigned int framebuffer, int width, int height) {
  // Walks a copy, so an overlay may add or remove overlays while it draws. Framebuffer, viewport
  // and scissor are set anew for each one, as the one before may have changed them.
  for (RenderOverlay* o : std::vector<RenderOverlay*>(mOverlays)) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    o->DrawOverlay(*this);
  }
}

void RenderSystem::ScaleSceneInto(unsigned int framebuffer, int width, int height) {
  const Impl& s = *mImpl;
  // A blit ignores the viewport but is cut off by the scissor box.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scene.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Linear filtering smooths the enlargement, say 640x360 to 1280x720. Only colour is copied, so
  // overlays find no scene depth in the target.
  glBlitFramebuffer(0, 0, s.scene.width, s.scene.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  DrawOverlays(framebuffer, width, height);
}

// Finishes a low-detail frame in the screen target when something needs it there. Clearing the
// flag makes a second call do nothing, so the overlays are not drawn over themselves.
void RenderSystem::ComposeScreen() {
  Impl& s = *mImpl;
  if (!s.composePending) return;
  ScaleSceneInto(s.screen.fbo, s.screen.width, s.screen.height);
  s.composePending = false;
}

void RenderSystem::AddPass(RenderPass* pass, RenderStage stage) {
  if (!pass) return;
  // Adding a pass again moves it to its new stage and place instead of drawing it twice.
  RemovePass(pass);
  // Stable: equal orders keep the order they were added in.
  auto at = std::upper_bound(mPasses.begin(), mPasses.end(), pass->order(),
                             [](int order, const StagedPass& p) { return order < p.pass->order(); });
  // With orders 0, 10, 10 in the list, a new 10 goes in last. The search relies on the list being
  // sorted, so a pass whose order() changes must be added again.
  mPasses.insert(at, StagedPass{pass, stage});
}

void RenderSystem::RemovePass(RenderPass* pass) {
  std::erase_if(mPasses, [&](const StagedPass& p) { return p.pass == pass; });
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  // Null and repeats are ignored. Overlays draw in the order they were added, so later ones lie on
  // top, and the list does not own them: an overlay must be removed before it is destroyed.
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

void RenderSystem::OnFrameEnd() {
  // Queued draws last until here, so what game code queued during the frame is still there when
  // OnRender draws it.
  Graphics::ClearQueue();
  if (World* world = World::Current(); world && mBlending) mBlend.Capture(*world, Time::deltaTime());
}

void RenderSystem::OnSceneLoaded() {
  // Drops only what has already gone stale; meshes and textures the new scene shares with the old
  // one keep their GPU copies.
  mImpl->Prune();
  // A new scene's first frame has nothing to come from.
  mBlend.Clear();
}

void RenderSystem::SetBlending(bool on) {
  mBlending = on;
  // Nothing is captured while blending is off, so anything kept from before would be out of date
  // once it is switched on again.
  mBlend.Clear();
  mBlend.SetAlpha(1.0f);
}

void RenderSystem::Present(int windowWidth, int windowHeight) {
  Impl& s = *mImpl;
  // Remembered for the next Draw, which draws straight into the window only if this size matches
  // the screen's.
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
  // Nothing has been drawn yet, so the window is cleared to black instead of showing whatever its
  // buffer held.
  if (!s.screen.fbo) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // The UI is laid out for the screen's size: only a window of that size takes it straight.
  if (s.composePending && s.screen.width == windowWidth && s.screen.height == windowHeight) {
    // composePending stays set: the screen target has not received this frame, and a later
    // CaptureScreen must still be able to build it there.
    ScaleSceneInto(0, windowWidth, windowHeight);
    return;
  }
  ComposeScreen();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen.fbo);
  // At equal sizes nearest filtering copies pixels exactly; otherwise the picture, UI included, is
  // stretched smoothly to fill the window, even if the proportions differ.
  glBlitFramebuffer(0, 0, s.screen.width, s.screen.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    (s.screen.width == windowWidth && s.screen.height == windowHeight) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the frame from wherever it ended up: the back buffer, or the screen target once any
// pending compose is done. A back buffer's content is undefined after a swap, so a frame drawn
// straight into the window has to be read before that. Before the first frame the result is an
// empty 0x0 picture.
Texture2DPtr RenderSystem::CaptureScreen() {
  const GpuTarget& t = mImpl->screen;
  if (!t.drawn) return std::make_shared<Texture2D>(0, 0);
  if (mImpl->inWindow) return ReadTarget(mImpl->window, true);
  ComposeScreen();
  return ReadTarget(t);
}

Texture2DPtr RenderSystem::ReadPixels(const RenderTexture& target) {
  // Looks the target up without making one, so a texture that was never drawn into, or whose copy
  // was pruned, gives an empty 0x0 picture.
  auto it = mImpl->targets.find(target.id());
  if (it == mImpl->targets.end() || !it->second.drawn) return std::make_shared<Texture2D>(0, 0);
  return ReadTarget(it->second);
}

// Null means there is no renderer at all, as in a headless run; an empty picture means there is
// one but no frame yet.
Texture2DPtr ScreenCapture::CaptureScreenshotAsTexture() {
  RenderSystem* r = RenderSystem::Current();
  if (!r) {
    LogWarning("ScreenCapture: nothing renders in this run");
    return nullptr;
  }
  return r->CaptureScreen();
}

// False means that no new picture was written, and the reason is in the log.
bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  Texture2DPtr picture = CaptureScreenshotAsTexture();
  if (!picture) return false;
  const std::vector<uint8_t> png = picture->EncodeToPNG();
  if (png.empty()) {
    LogError("ScreenCapture: cannot encode the screen's picture");
    return false;
  }
  // The picture goes to the data folder: whole or not at all, and never through a link planted there.
  std::string error;
  // The view only borrows the bytes, so png must outlive the call.
  if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error)) {
    LogError("ScreenCapture: " + error);
    return false;
  }
  return true;
}

namespace {
// The look of the scene keeps its storage for its many readers; a fresh engine starts from the default.
const EngineContext::ResetHook kDefaultLook{[] { RenderSettings::Reset(); }};
}  // namespace

}  // namespace fw
