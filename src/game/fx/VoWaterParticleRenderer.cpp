/*
 * Draws a cloud of points as one water surface, working in screen space. The points become a depth
 * image and a thickness image, the depth is smoothed in two blurs, the result is coloured, and
 * that picture is laid over the camera's. Init supplies the points, enabling registers the pass
 * with the render system, and Draw makes the GPU objects when it first has something to show. A
 * failure there is remembered, and later draws return at once.
 */
#include "game/fx/VoWaterParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GpuState.h"
#include "engine/render/PointBuffer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"

namespace frostwake {
namespace {

using Pass = WaterParticleShader::Pass;
using fw::gpu::Blend;
using fw::gpu::DepthTest;

}  // namespace

VoWaterParticleRenderer::VoWaterParticleRenderer() {
  mMaterial = std::make_shared<fw::Material>(fw::Color(0.55f, 0.72f, 0.9f, 0.92f), false);
  mMaterial->transparent = true;
  // Nothing is bound before the images exist.
  for (std::string_view name :
       {kDepthProperty, kDepthBlurProperty, kDiffuseProperty, kThicknessProperty, kParticlePosProperty})
    Bind(name, 0);
}

VoWaterParticleRenderer::~VoWaterParticleRenderer() {
  // The render system was given a bare pointer to this object, so it must be withdrawn before the
  // object goes. The system itself may already be gone, hence the check.
  if (mRegistered && fw::RenderSystem::Current()) fw::RenderSystem::Current()->RemovePass(this);
}

std::array<WaterParticleShader::Pass, WaterParticleShader::kPassCount> VoWaterParticleRenderer::PassOrder() {
  // Each stage needs earlier results: the second blur reads the first, and composing reads the
  // second blur and the thickness. Draw spells out the same sequence itself, so changing this list
  // alone does not reorder the drawing.
  return {WaterParticleShader::kSplatDepth, WaterParticleShader::kThickness, WaterParticleShader::kBlurX,
          WaterParticleShader::kBlurY, WaterParticleShader::kCompose};
}

void VoWaterParticleRenderer::Init(fw::PointBuffer* inBuffer, int inParticleCount) {
  mBuffer = inBuffer;
  // A null buffer or a negative count means nothing to draw. The buffer is kept by pointer and
  // read again at each draw, so it must outlive its use here.
  mParticleCount = inBuffer ? std::max(0, inParticleCount) : 0;
  Bind(kParticlePosProperty, 0);  // the buffer's GL name, at its first upload
}

void VoWaterParticleRenderer::OnEnable() {
  if (auto* renderer = fw::RenderSystem::Current(); renderer && !mRegistered) {
    renderer->AddPass(this, fw::RenderStage::kAfterTransparent);
    mRegistered = true;
  }
}

void VoWaterParticleRenderer::OnDisable() {
  if (auto* renderer = fw::RenderSystem::Current(); renderer && mRegistered) renderer->RemovePass(this);
  mRegistered = false;
}

void VoWaterParticleRenderer::OnDestroy() {
  // Leaving the pass list first makes sure no draw comes after the images are released. It also
  // clears mRegistered, so the destructor does not remove the pass again.
  OnDisable();
  ReleaseGpu();
}

void VoWaterParticleRenderer::ReleaseGpu() {
  for (auto* image : {&mDiffuseRT, &mThicknessRT, &mDepthRT, &mDepthBlurXRT, &mDepthBlurYRT}) image->Release();
  mTarget.Release();
  mTriangle.Release();
  for (fw::ShaderProgram& program : mPrograms) program.Release();
  mOverlayProgram.Release();
  mPoints.Release();
  if (mBuffer) mBuffer->ReleaseGpu();
  // The released GL names no longer stand for anything, so no binding may keep one.
  for (auto& [name, glName] : mBindings) glName = 0;
}

bool VoWaterParticleRenderer::MakeGpuObjects(int inWidth, int inHeight) {
  // The first program's name stands for the whole set: while it is 0, all of them are linked.
  if (!mPrograms[0].name()) {
    for (Pass pass : PassOrder())
      mPrograms[pass].Link(WaterParticleShader::VertexSource(pass), WaterParticleShader::FragmentSource(pass),
                           "VoWaterParticleRenderer");
    mOverlayProgram.Link(fw::FullScreenTriangle::VertexSource(), WaterParticleShader::OverlayFragmentSource(),
                         "VoWaterParticleRenderer");
  }
  using Kind = fw::OffscreenTexture::Kind;
  mDiffuseRT.Create(Kind::kColour, inWidth, inHeight);
  mThicknessRT.Create(Kind::kColour, inWidth, inHeight);
  mDepthRT.Create(Kind::kDepth, inWidth, inHeight);
  mDepthBlurXRT.Create(Kind::kDepth, inWidth, inHeight);
  mDepthBlurYRT.Create(Kind::kDepth, inWidth, inHeight);
  // Bound again after each Create, as a remade image may have a new GL name.
  Bind(kDepthProperty, mDepthRT.name());
  Bind(kDepthBlurProperty, mDepthBlurXRT.name());
  Bind(kDiffuseProperty, mDiffuseRT.name());
  Bind(kThicknessProperty, mThicknessRT.name());
  // Covers the programs only; images that cannot be drawn into show up at the first target bind in
  // Draw.
  return std::all_of(mPrograms.begin(), mPrograms.end(), [](const fw::ShaderProgram& p) { return p.name() != 0; }) &&
         mOverlayProgram.name();
}

VoWaterParticleRenderer::ScreenBox VoWaterParticleRenderer::ScreenBox::Grown(int inBy, int inWidth,
                                                                             int inHeight) const {
  // Clamped to the image: in a width of 640, a box from 5 to 636 grown by 10 becomes 0 to 640.
  return {std::max(0, x0 - inBy), std::max(0, y0 - inBy), std::min(inWidth, x1 + inBy), std::min(inHeight, y1 + inBy)};
}

// Projects every drop and joins the squares around them into one box, in pixels of the reduced
// images, with x1 and y1 just past the last pixel. False means the box has no area on the screen.
bool VoWaterParticleRenderer::CoveredBox(const fw::RenderView& inView, int inCount, int inWidth, int inHeight,
                                         float inPixelsPerUnit, ScreenBox& outBox) const {
  const float* m = inView.viewProjection.m;
  const std::vector<fw::Vector3>& points = mBuffer->points();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const float nearW = inView.camera->nearClipPlane;
  for (int i = 0; i < inCount; ++i) {
    const fw::Vector3& p = points[i];
    // The matrix is read row by row, so entries 12 to 15 give w, the divisor that brings the drop
    // into the -1 to 1 range.
    const float w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    // A drop at or behind the camera's plane has no place on the screen to bound it by.
    if (w < nearW) {
      // A drop this close may still reach into the picture, so the whole image is taken. One
      // further behind than its own radius is skipped.
      if (w > -mParticleRadius) {
        outBox = {0, 0, inWidth, inHeight};
        return true;
      }
      continue;
    }
    const float cx = (m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]) / w;
    const float cy = (m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]) / w;
    // Size shrinks with distance, and one pixel is added for rounding: a radius of 0.1 at 500
    // pixels per unit and w of 5 gives 10 + 1 = 11.
    const float radius = mParticleRadius * inPixelsPerUnit / w + 1.0f;
    const float px = (cx * 0.5f + 0.5f) * static_cast<float>(inWidth);
    const float py = (cy * 0.5f + 0.5f) * static_cast<float>(inHeight);
    x0 = std::min(x0, px - radius);
    x1 = std::max(x1, px + radius);
    y0 = std::min(y0, py - radius);
    y1 = std::max(y1, py + radius);
  }
  // Rounding outwards keeps partly covered pixels. Drops spanning -40 to -5 across give x0 = 0 and
  // x1 = -5, which the test below rejects.
  outBox = {std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))),
            std::min(inWidth, static_cast<int>(std::ceil(x1))), std::min(inHeight, static_cast<int>(std::ceil(y1)))};
  return outBox.x1 > outBox.x0 && outBox.y1 > outBox.y0;
}

void VoWaterParticleRenderer::Draw(fw::RenderSystem& inRenderer, const fw::RenderView& inView) {
  // Nothing to draw leaves every target as it was.
  if (mParticleCount <= 0 || !mBuffer || mGpuFailed || !inView.camera || !isActiveAndEnabled()) return;
  // Five full-screen passes are more than a slow renderer's low detail can pay for.
  if (fw::RenderSettings::lowDetail) return;
  // The count given to Init may exceed what the buffer holds now, so the smaller one is used.
  const int count = std::min(mParticleCount, mBuffer->size());
  if (count <= 0) return;
  const float scale = std::clamp(mResolutionScale, 0.1f, 1.0f);
  // A scale of 0.5 turns a 1280 by 720 view into 640 by 360 images; a tiny view still gets one
  // pixel.
  const int width = std::max(1, static_cast<int>(inView.width * scale));
  const int height = std::max(1, static_cast<int>(inView.height * scale));
  // Follows a change of the window's size, where a picture made once would be stretched.
  if (!MakeGpuObjects(width, height)) {
    // Remembered so that the build is not retried, and the error not logged, on every frame.
    mGpuFailed = true;
    fw::LogError("VoWaterParticleRenderer: the water shader did not build; spray is not drawn");
    return;
  }
  const fw::GpuBuffer& points = mBuffer->Upload();
  Bind(kParticlePosProperty, points.name());
  // The height in pixels of one unit at distance 1. With a 90 degree vertical view the matrix
  // entry is 1, so 360 rows give 180; dividing by w gives the size further away.
  const float pixelsPerUnit = inView.projection.m[5] * static_cast<float>(height) * 0.5f;
  const fw::Color water = mMaterial ? mMaterial->color() : fw::Color(0.55f, 0.72f, 0.9f, 0.92f);
  const int blurRadius = std::clamp(mBlurRadius, 0, 16);
  // Only the part of the picture the drops cover is worked on: spray fills a small part of the
  // screen, and five full-screen passes would cost a software renderer most of a frame.
  ScreenBox box;
  if (!CoveredBox(inView, count, width, height, pixelsPerUnit, box)) return;
  // The images keep older content outside the box, and the blur looks past the drops by its
  // radius, so a wider margin is cleared: 10 pixels for a radius of 8.
  const ScreenBox cleared = box.Grown(blurRadius + 2, width, height);
  auto scissor = [](const ScreenBox& inBox) {
    fw::gpu::SetScissor({inBox.x0, inBox.y0, inBox.x1 - inBox.x0, inBox.y1 - inBox.y0});
  };

  mPoints.Define(points, {3});
  fw::gpu::SetProgramPointSize(true);
  fw::gpu::SetBackFaceCulling(false);
  auto pointProgram = [&](const fw::ShaderProgram& program) {
    program.Use();
    program.SetMatrix("uViewProjection", inView.viewProjection);
    program.SetVector3("uCameraPosition", inView.cameraPosition);
    program.SetFloat("uRadius", mParticleRadius);
    program.SetFloat("uPixelsPerUnit", pixelsPerUnit);
  };
  const fw::gpu::PixelRect viewport{inView.x, inView.y, inView.width, inView.height};

  // Pass 0: the drops' depth.
  if (!mTarget.Bind(&mDiffuseRT, &mDepthRT)) {
    mGpuFailed = true;
    fw::LogError("VoWaterParticleRenderer: the water images cannot be drawn into; spray is not drawn");
    fw::gpu::BindTarget(inView.framebuffer, viewport);
    fw::VertexLayout::Unbind();
    return;
  }
  fw::gpu::SetBlend(Blend::kOff);
  fw::gpu::SetDepth(DepthTest::kLess, true);
  // Clearing obeys the scissor, so each pass widens it to clear and narrows it again to draw.
  scissor(cleared);
  fw::gpu::Clear(true, true);
  scissor(box);
  pointProgram(mPrograms[WaterParticleShader::kSplatDepth]);
  mPoints.Draw(fw::VertexLayout::Primitive::kPoints, 0, count);
  inRenderer.CountDrawCall();

  // Pass 1: thickness, every drop adding up.
  mTarget.Bind(&mThicknessRT, nullptr);
  scissor(cleared);
  fw::gpu::Clear(true, false);
  scissor(box);
  // With no depth test, drops hidden behind others still add to the thickness.
  fw::gpu::SetDepth(DepthTest::kOff, true);
  fw::gpu::SetBlend(Blend::kAdditive);
  pointProgram(mPrograms[WaterParticleShader::kThickness]);
  mPoints.Draw(fw::VertexLayout::Primitive::kPoints, 0, count);
  inRenderer.CountDrawCall();
  fw::VertexLayout::Unbind();
  fw::gpu::SetBlend(Blend::kOff);

  // Passes 2 and 3: the depth blurred across, then down.
  fw::gpu::SetDepth(DepthTest::kAlways, true);
  // Only depth is wanted from the blurs, so the attached diffuse image is shielded from writes.
  // The test is kAlways rather than off because GL writes no depth while the test is off.
  fw::gpu::SetColourWrite(false);
  // One step is one pixel in texture coordinates, 1/640 across for a width of 640. Each blur reads
  // one image and writes another, since GL does not define reading an image while drawing into it.
  const struct {
    Pass pass;
    const fw::OffscreenTexture* from;
    const fw::OffscreenTexture* to;
    fw::Vector2 step;
  } blurs[] = {{WaterParticleShader::kBlurX, &mDepthRT, &mDepthBlurXRT, {1.0f / width, 0.0f}},
               {WaterParticleShader::kBlurY, &mDepthBlurXRT, &mDepthBlurYRT, {0.0f, 1.0f / height}}};
  for (const auto& blur : blurs) {
    mTarget.Bind(&mDiffuseRT, blur.to);
    scissor(cleared);
    fw::gpu::Clear(false, true);
    scissor(box);
    const fw::ShaderProgram& program = mPrograms[blur.pass];
    program.Use();
    fw::gpu::BindTexture(0, blur.from->name());
    program.SetInt("uDepth", 0);
    program.SetVector2("uStep", blur.step);
    program.SetInt("uRadius", blurRadius);
    mTriangle.Draw();
    inRenderer.CountDrawCall();
  }
  // Must be back on before composing, or the diffuse image would be neither cleared nor drawn.
  fw::gpu::SetColourWrite(true);

  // Pass 4: the water's colour into the diffuse image.
  mTarget.Bind(&mDiffuseRT, nullptr);
  fw::gpu::SetDepth(DepthTest::kOff, true);
  scissor(cleared);
  fw::gpu::Clear(true, false);
  scissor(box);
  const fw::ShaderProgram& compose = mPrograms[WaterParticleShader::kCompose];
  compose.Use();
  fw::gpu::BindTexture(0, mDepthBlurYRT.name());
  fw::gpu::BindTexture(1, mThicknessRT.name());
  compose.SetInt("uDepth", 0);
  compose.SetInt("uThickness", 1);
  compose.SetVector2("uTexel", {1.0f / width, 1.0f / height});
  compose.SetColor("uWaterColour", water);
  compose.SetVector3("uLight", {-0.35f, 0.75f, 0.56f});
  compose.SetFloat("uNear", inView.camera->nearClipPlane);
  compose.SetFloat("uFar", inView.camera->farClipPlane);
  compose.SetFloat("uPixelsPerUnit", pixelsPerUnit);
  mTriangle.Draw();
  inRenderer.CountDrawCall();

  // Back to the camera's target: the water over the scene, hidden where the scene is nearer.
  fw::gpu::BindTarget(inView.framebuffer, viewport);
  const float up = 1.0f / scale;
  // The box goes back to view pixels: at scale 0.5, 100 to 150 becomes 200 to 302, shifted by the
  // view's corner. The 2 extra pixels make up for truncation, and the view's edge caps the result.
  scissor({inView.x + static_cast<int>(box.x0 * up), inView.y + static_cast<int>(box.y0 * up),
           std::min(inView.x + inView.width, inView.x + static_cast<int>(box.x1 * up) + 2),
           std::min(inView.y + inView.height, inView.y + static_cast<int>(box.y1 * up) + 2)});
  // Depth is tested but not written, so the water leaves the scene's depth as it was.
  fw::gpu::SetDepth(DepthTest::kLess, false);
  fw::gpu::SetBlend(Blend::kPremultiplied);
  mOverlayProgram.Use();
  fw::gpu::BindTexture(0, mDiffuseRT.name());
  fw::gpu::BindTexture(1, mDepthBlurYRT.name());
  mOverlayProgram.SetInt("uWater", 0);
  mOverlayProgram.SetInt("uDepth", 1);
  mOverlayProgram.SetVector2("uTexel", {1.0f / width, 1.0f / height});
  mTriangle.Draw();
  inRenderer.CountDrawCall();
  // Unbound so the water images are not still set as textures when they next become targets.
  fw::gpu::BindTexture(1, 0);
  fw::gpu::BindTexture(0, 0);
  fw::gpu::SetDepth(DepthTest::kLess, true);
  fw::gpu::SetProgramPointSize(false);
  // Counts the passes listed in PassOrder; the final overlay is not one of them.
  mPassesDrawn += WaterParticleShader::kPassCount;
}

}  // namespace frostwake
