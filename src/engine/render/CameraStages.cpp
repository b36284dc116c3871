// Design: one camera's drawing runs in fixed stages, each a function of its own that reads and fills
// one CameraFrame:
//   BeginCamera      the target (CameraTarget), viewport and clear, then the view's matrices
//   GatherMeshes     upload what changed, cull meshes and their pieces against the frustum, sort opaque
//                    pieces front to back and blended meshes back to front
//   FindSun, GatherCasters   the light and the nearest contact shadow casters
//   passes           kBackground (sky), then DrawOpaque, DrawContactShadows, kAfterOpaque (sea,
//                    water), DrawTransparent, kAfterTransparent (particles, spray)
//   DrawQueuedLines  the frame's lines and points
// Each stage starts from RestoreState, so a pass may leave any GL state behind it.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderSystemImpl.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace fw {
namespace {

// A rectangle of pixels, x1 and y1 just past it.
struct ScreenRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  ScreenRect Within(const ScreenRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The corners of the box a caster's blob can fall in, bit 0 of the index picking the end along its up.
void CasterCorners(const ContactShadows::Caster& c, Vector3 (&corners)[8]) {
  const Vector3 up = c.up.normalized();
  const Vector3 side = std::abs(up.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  const Vector3 e1 = Vector3::Cross(up, side).normalized(), e2 = Vector3::Cross(up, e1);
  const float across = ContactShadows::reachAcross(c);
  for (int i = 0; i < 8; ++i) {
    const float below = (i & 1) ? ContactShadows::spanTo(c) : ContactShadows::spanFrom(c);
    corners[i] = c.position - up * below + e1 * ((i & 2) ? across : -across) + e2 * ((i & 4) ? across : -across);
  }
}

bool Overlap(const Bounds& a, const Bounds& b) {
  const Vector3 d = a.center - b.center, r = a.extents + b.extents;
  return std::abs(d.x) <= r.x && std::abs(d.y) <= r.y && std::abs(d.z) <= r.z;
}

// Where on the view a caster's blob can fall: the box below it along its up, over its span and reachAcross
// to each side, projected; the part of it behind the camera cut off at the eye. Empty when all of it is behind.
ScreenRect CasterRect(const ContactShadows::Caster& c, const Matrix4x4& viewProjection, const ScreenRect& view) {
  Vector3 box[8];
  CasterCorners(c, box);
  Vector4 corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = viewProjection * Vector4(box[i], 1.0f);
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

// Position and colour a vertex, for the line program; a colour for every perColor points, the last one
// standing for any beyond the list.
void LineVertices(const std::vector<Vector3>& points, const std::vector<Color>& colors, size_t perColor,
                  std::vector<float>& data) {
  data.clear();
  data.reserve(points.size() * 7);
  for (size_t i = 0; i < points.size(); ++i) {
    size_t ci = i / perColor;
    Color c = colors.empty() ? Color::white() : colors[ci < colors.size() ? ci : colors.size() - 1];
    if (colors.size() == 1) c = colors[0];
    data.insert(data.end(), {points[i].x, points[i].y, points[i].z, c.r, c.g, c.b, c.a});
  }
}

}  // namespace

// A mesh, or a piece of one, to draw this camera, with what it is drawn with.
struct RenderSystem::DrawItem {
  MeshRenderer* renderer;
  Material* material;
  const Mesh* mesh;
  float distance;              // squared, from the camera: to the piece's box (opaque), to the object (blended)
  Matrix4x4 model;             // where it is drawn: between its last two game frames
  int firstIndex, indexCount;  // the triangles drawn
  Bounds world;                // around them
};

// What the stages of one camera's drawing share.
struct RenderSystem::CameraFrame {
  explicit CameraFrame(Camera& inCamera) : camera(inCamera) {}
  Camera& camera;
  GpuTarget* target = nullptr;
  GLint x = 0, y = 0;
  GLsizei w = 0, h = 0;
  RenderView view;
  std::vector<DrawItem> opaque, transparent;
  // The casters nearest the camera, and their spheres (x, y, z, radius) as the mesh programs take them.
  std::vector<ContactShadows::Caster> casters;
  std::vector<float> shadows;
  // Lit opaque meshes whose blobs the shadow stage draws over them.
  std::vector<const DrawItem*> shadowReceivers;
  // The mesh program variant in use this stage.
  Impl::MeshProgram* current = nullptr;
};

void RenderSystem::RenderCamera(Camera& camera) {
  CameraFrame f(camera);
  if (!BeginCamera(f)) return;
  GatherMeshes(f);
  FindSun(f);
  GatherCasters(f);
  RunPasses(f, RenderStage::kBackground, false);
  DrawOpaque(f);
  DrawContactShadows(f);
  RunPasses(f, RenderStage::kAfterOpaque, false);
  DrawTransparent(f);
  RunPasses(f, RenderStage::kAfterTransparent, true);
  DrawQueuedLines(f);
}

GpuTarget* RenderSystem::Impl::CameraTarget(const Camera& camera, float& scale) {
  scale = 1.0f;
  if (camera.targetTexture) return TargetFor(*camera.targetTexture);
  if (sceneScale < 1.0f) {
    scale = sceneScale;
    return &scene;
  }
  if (drawIntoWindow) return &window;
  if (!EnsureTarget(screen, Screen::width(), Screen::height())) return nullptr;
  // Drawn into the screen picture: neither the scene picture nor the window holds the screen's now.
  composePending = false;
  inWindow = false;
  return &screen;
}

bool RenderSystem::BeginCamera(CameraFrame& f) {
  float scale = 1.0f;
  f.target = mImpl->CameraTarget(f.camera, scale);
  if (!f.target) return false;
  f.target->drawn = true;
  Rect r = f.camera.pixelRect();
  r = Rect(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
  f.x = static_cast<GLint>(r.x);
  f.y = static_cast<GLint>(r.y);
  f.w = static_cast<GLsizei>(r.width + 0.5f);
  f.h = static_cast<GLsizei>(r.height + 0.5f);
  if (f.w <= 0 || f.h <= 0) return false;
  ClearCamera(f);
  MakeView(f);
  return true;
}

void RenderSystem::ClearCamera(const CameraFrame& f) {
  glBindFramebuffer(GL_FRAMEBUFFER, f.target->fbo);
  glViewport(f.x, f.y, f.w, f.h);
  glScissor(f.x, f.y, f.w, f.h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (f.camera.clearFlags == CameraClearFlags::kSolidColor) {
    const Color& bg = f.camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (f.camera.clearFlags == CameraClearFlags::kDepth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

void RenderSystem::MakeView(CameraFrame& f) {
  RenderView& view = f.view;
  view.camera = &f.camera;
  // The camera too is drawn between its last two game frames.
  view.cameraPosition = mBlend.PositionOf(f.camera.transform());
  view.view = Matrix4x4::TRS(view.cameraPosition, mBlend.RotationOf(f.camera.transform()), Vector3::one()).inverse();
  view.projection = f.camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.framebuffer = f.target->fbo;
  view.x = f.x;
  view.y = f.y;
  view.width = f.w;
  view.height = f.h;
  mImpl->viewProjection = view.viewProjection;
  mImpl->cameraPosition = view.cameraPosition;
}

void RenderSystem::GatherMeshes(CameraFrame& f) {
  Impl& s = *mImpl;
  static Material fallback;  // plain white, lit
  World* world = World::Current();
  if (!world) return;
  // Meshes and pieces wholly outside the view cost the vertex work of drawing them and show nothing.
  const Frustum frustum(f.view.viewProjection);
  std::vector<DrawItem> opaque;
  std::vector<DrawKey> keys;
  for (MeshRenderer* mr : world->FindObjectsOfType<MeshRenderer>()) {
    if (!((f.camera.cullingMask >> (mr->gameObject()->layer() & 31)) & 1)) continue;
    auto* filter = mr->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
    GpuMesh* g = s.Upload(*filter->mesh);
    const Matrix4x4 model = mBlend.MatrixOf(mr->transform());
    const Bounds box = WorldBox(g->bounds, model);
    if (!frustum.MaySee(box)) continue;
    Material* m = mr->sharedMaterial() ? mr->sharedMaterial() : &fallback;
    if (m->transparent) {
      const float distance = (model.GetPosition() - s.cameraPosition).sqrMagnitude();
      f.transparent.push_back(DrawItem{mr, m, filter->mesh.get(), distance, model, 0, g->indexCount, box});
      continue;
    }
    for (const MeshPiece& piece : g->pieces) {
      const Bounds pieceBox = g->pieces.size() == 1 ? box : WorldBox(piece.bounds, model);
      if (g->pieces.size() > 1 && !frustum.MaySee(pieceBox)) continue;
      const float distance = DrawOrder::NearestSquared(pieceBox, s.cameraPosition);
      opaque.push_back(
          DrawItem{mr, m, filter->mesh.get(), distance, model, piece.firstIndex, piece.indexCount, pieceBox});
      keys.push_back(DrawKey{m->renderQueue, distance});
    }
  }
  for (int i : DrawOrder::Opaque(keys)) f.opaque.push_back(opaque[i]);
  std::stable_sort(f.transparent.begin(), f.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    return a.distance > b.distance;
  });
}

void RenderSystem::FindSun(CameraFrame& f) {
  World* world = World::Current();
  if (!world) return;
  // The first enabled directional light.
  for (Light* l : world->FindObjectsOfType<Light>()) {
    f.view.lightDirection = l->transform().forward().normalized();
    f.view.lightColor = l->color * l->intensity;
    break;
  }
}

void RenderSystem::GatherCasters(CameraFrame& f) {
  if (RenderSettings::lowDetail) return;
  const Vector3 eye = mImpl->cameraPosition;
  // The casters nearest the camera; far ones' blobs are too small to see.
  f.casters = mBlend.Casters();
  std::stable_sort(f.casters.begin(), f.casters.end(), [&](const auto& a, const auto& b) {
    return (a.position - eye).sqrMagnitude() < (b.position - eye).sqrMagnitude();
  });
  std::erase_if(f.casters, [&](const auto& c) {
    return (c.position - eye).sqrMagnitude() > ContactShadows::kMaxDistance * ContactShadows::kMaxDistance;
  });
  if (f.casters.size() > size_t{ContactShadows::kMaxCasters}) f.casters.resize(ContactShadows::kMaxCasters);
  for (const auto& c : f.casters)
    f.shadows.insert(f.shadows.end(), {c.position.x, c.position.y, c.position.z, c.radius});
}

void RenderSystem::RestoreState(const CameraFrame& f, bool blend) {
  glBindFramebuffer(GL_FRAMEBUFFER, f.target->fbo);
  glViewport(f.x, f.y, f.w, f.h);
  glScissor(f.x, f.y, f.w, f.h);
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
}

void RenderSystem::RunPasses(const CameraFrame& f, RenderStage stage, bool blend) {
  for (const StagedPass& p : mPasses) {
    if (p.stage != stage) continue;
    int layer = p.pass->layer();
    if (layer >= 0 && !((f.camera.cullingMask >> (layer & 31)) & 1)) continue;
    RestoreState(f, blend);
    p.pass->Draw(*this, f.view);
  }
}

void RenderSystem::UseVariant(CameraFrame& f, int variant) {
  Impl& s = *mImpl;
  Impl::MeshProgram& p = s.ProgramFor(variant);
  if (f.current == &p) return;
  f.current = &p;
  // The frame's settings, given to the variant when it is first used in a stage.
  glUseProgram(p.program);
  p.surface.SetView(s.viewProjection, s.cameraPosition);
  const Vector3& lightDir = f.view.lightDirection;
  const Color& lightColor = f.view.lightColor;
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
  glUniform1i(p.shadowCount, static_cast<GLint>(f.shadows.size() / 4));
  if (!f.shadows.empty()) glUniform4fv(p.shadows, static_cast<GLsizei>(f.shadows.size() / 4), f.shadows.data());
}

void RenderSystem::DrawMesh(CameraFrame& f, const DrawItem& item) {
  Impl& s = *mImpl;
  GpuMesh* g = s.Upload(*item.mesh);
  if (!g || item.indexCount == 0) return;
  const Material& m = *item.material;
  const float gloss = m.GetFloat("_Gloss");
  int variant = 0;
  if (m.GetFloat("_Water") > 0.5f) variant |= Impl::kWaterBit;
  if (gloss > 0.0f && m.lit && !RenderSettings::lowDetail) variant |= Impl::kGlossBit;
  if (m.GetFloat("_ReceiveShadows") > 0.5f && !f.shadows.empty()) {
    // Lit opaque meshes take their shadows from the stage after them; the sea and blended ones shade their own.
    if (m.lit && !m.transparent && m.GetFloat("_Water") <= 0.5f)
      f.shadowReceivers.push_back(&item);
    else
      variant |= Impl::kShadowsBit;
  }
  UseVariant(f, variant);
  const Impl::MeshProgram& p = *f.current;
  p.surface.SetModel(item.model);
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
  glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(item.firstIndex) * sizeof(GLuint)));
  ++mDrawCalls;
}

void RenderSystem::DrawOpaque(CameraFrame& f) {
  RestoreState(f, false);
  f.current = nullptr;
  for (const DrawItem& item : f.opaque) DrawMesh(f, item);
}

// Each caster's blob: the receivers drawn again inside the caster's rectangle on screen, depth equal,
// multiplying what is there. Only the pixels near a caster pay for its shadow.
void RenderSystem::DrawContactShadows(CameraFrame& f) {
  if (f.shadowReceivers.empty()) return;
  Impl& s = *mImpl;
  Impl::ShadowProgram& p = s.ShadowPass();
  glUseProgram(p.program);
  p.surface.SetView(s.viewProjection, s.cameraPosition);
  glUniform4f(p.surface.textureScaleOffset, 1, 1, 0, 0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  const ScreenRect viewRect{f.x, f.y, f.x + f.w, f.y + f.h};
  for (const ContactShadows::Caster& c : f.casters) {
    const ScreenRect r = CasterRect(c, f.view.viewProjection, viewRect).Within(viewRect);
    if (r.empty()) continue;
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    glUniform4f(p.caster, c.position.x, c.position.y, c.position.z, c.radius);
    const Vector3 up = c.up.normalized();
    glUniform3f(p.casterUp, up.x, up.y, up.z);
    glUniform1f(p.reach, ContactShadows::reachAcross(c));
    glUniform2f(p.span, ContactShadows::spanFrom(c), ContactShadows::spanTo(c));
    // Only the pieces the blob's box reaches.
    Vector3 corners[8];
    CasterCorners(c, corners);
    Bounds reach(corners[0], Vector3::zero());
    for (const Vector3& corner : corners) reach.Encapsulate(corner);
    for (const DrawItem* item : f.shadowReceivers) {
      if (!Overlap(item->world, reach)) continue;
      GpuMesh* g = s.Upload(*item->mesh);
      p.surface.SetModel(item->model);
      if (item->material->cullBack)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      glBindVertexArray(g->vao);
      glDrawElements(GL_TRIANGLES, item->indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(item->firstIndex) * sizeof(GLuint)));
      ++mDrawCalls;
    }
  }
  glBindVertexArray(0);
}

void RenderSystem::DrawTransparent(CameraFrame& f) {
  RestoreState(f, true);
  f.current = nullptr;
  glDepthMask(GL_FALSE);
  for (const DrawItem& item : f.transparent) DrawMesh(f, item);
}

// The frame's lines and points, unlit, blended.
void RenderSystem::DrawQueuedLines(CameraFrame& f) {
  Impl& s = *mImpl;
  RestoreState(f, true);
  glUseProgram(s.lineProgram);
  SetMatrix(s.line.viewProjection, s.viewProjection);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(s.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
  std::vector<float> data;
  auto upload = [&](const std::vector<Vector3>& points, const std::vector<Color>& colors, size_t perColor) {
    LineVertices(points, colors, perColor, data);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
  };
  glUniform1f(s.line.pointSize, 1.0f);
  for (const LineBatch& b : Graphics::queuedLines()) {
    if (b.camera && b.camera != &f.camera) continue;
    upload(b.points, b.colors, 2);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(b.points.size() / 2 * 2));
    ++mDrawCalls;
  }
  for (const PointBatch& b : Graphics::queuedPoints()) {
    if (b.camera && b.camera != &f.camera) continue;
    glUniform1f(s.line.pointSize, b.size);
    upload(b.positions, b.colors, 1);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(b.positions.size()));
    ++mDrawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace fw
