#include "game/fx/VoWaterParticleRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/PointBuffer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Log.h"

namespace frostwake {
namespace {

using Pass = WaterParticleShader::Pass;

int Uniform(unsigned inProgram, const char* inName) { return glGetUniformLocation(inProgram, inName); }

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
  if (mRegistered && fw::RenderSystem::Current()) fw::RenderSystem::Current()->RemovePass(this);
}

std::array<WaterParticleShader::Pass, WaterParticleShader::kPassCount> VoWaterParticleRenderer::PassOrder() {
  return {WaterParticleShader::kSplatDepth, WaterParticleShader::kThickness, WaterParticleShader::kBlurX,
          WaterParticleShader::kBlurY, WaterParticleShader::kCompose};
}

void VoWaterParticleRenderer::Init(fw::PointBuffer* inBuffer, int inParticleCount) {
  mBuffer = inBuffer;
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
  OnDisable();
  ReleaseGpu();
}

void VoWaterParticleRenderer::ReleaseGpu() {
  for (auto* image : {&mDiffuseRT, &mThicknessRT, &mDepthRT, &mDepthBlurXRT, &mDepthBlurYRT}) image->Release();
  mTarget.Release();
  mTriangle.Release();
  for (unsigned& program : mPrograms) {
    if (program) glDeleteProgram(program);
    program = 0;
  }
  if (mOverlayProgram) glDeleteProgram(mOverlayProgram);
  if (mPointVao) glDeleteVertexArrays(1, &mPointVao);
  if (mBuffer) mBuffer->ReleaseGpu();
  mOverlayProgram = mPointVao = 0;
  for (auto& [name, glName] : mBindings) glName = 0;
}

bool VoWaterParticleRenderer::MakeGpuObjects(int inWidth, int inHeight) {
  if (!mPrograms[0]) {
    for (Pass pass : PassOrder())
      mPrograms[pass] = fw::LinkShaderProgram(WaterParticleShader::VertexSource(pass),
                                              WaterParticleShader::FragmentSource(pass), "VoWaterParticleRenderer");
    mOverlayProgram = fw::LinkShaderProgram(fw::FullScreenTriangle::VertexSource(),
                                            WaterParticleShader::OverlayFragmentSource(), "VoWaterParticleRenderer");
    glGenVertexArrays(1, &mPointVao);
  }
  using Kind = fw::OffscreenTexture::Kind;
  mDiffuseRT.Create(Kind::kColour, inWidth, inHeight);
  mThicknessRT.Create(Kind::kColour, inWidth, inHeight);
  mDepthRT.Create(Kind::kDepth, inWidth, inHeight);
  mDepthBlurXRT.Create(Kind::kDepth, inWidth, inHeight);
  mDepthBlurYRT.Create(Kind::kDepth, inWidth, inHeight);
  Bind(kDepthProperty, mDepthRT.name());
  Bind(kDepthBlurProperty, mDepthBlurXRT.name());
  Bind(kDiffuseProperty, mDiffuseRT.name());
  Bind(kThicknessProperty, mThicknessRT.name());
  return std::all_of(mPrograms.begin(), mPrograms.end(), [](unsigned p) { return p != 0; }) && mOverlayProgram;
}

VoWaterParticleRenderer::ScreenBox VoWaterParticleRenderer::ScreenBox::Grown(int inBy, int inWidth,
                                                                             int inHeight) const {
  return {std::max(0, x0 - inBy), std::max(0, y0 - inBy), std::min(inWidth, x1 + inBy), std::min(inHeight, y1 + inBy)};
}

bool VoWaterParticleRenderer::CoveredBox(const fw::RenderView& inView, int inCount, int inWidth, int inHeight,
                                         float inPixelsPerUnit, ScreenBox& outBox) const {
  const float* m = inView.viewProjection.m;
  const std::vector<fw::Vector3>& points = mBuffer->points();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const float nearW = inView.camera->nearClipPlane;
  for (int i = 0; i < inCount; ++i) {
    const fw::Vector3& p = points[i];
    const float w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    // A drop at or behind the camera's plane has no place on the screen to bound it by.
    if (w < nearW) {
      if (w > -mParticleRadius) {
        outBox = {0, 0, inWidth, inHeight};
        return true;
      }
      continue;
    }
    const float cx = (m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]) / w;
    const float cy = (m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]) / w;
    const float radius = mParticleRadius * inPixelsPerUnit / w + 1.0f;
    const float px = (cx * 0.5f + 0.5f) * static_cast<float>(inWidth);
    const float py = (cy * 0.5f + 0.5f) * static_cast<float>(inHeight);
    x0 = std::min(x0, px - radius);
    x1 = std::max(x1, px + radius);
    y0 = std::min(y0, py - radius);
    y1 = std::max(y1, py + radius);
  }
  outBox = {std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))),
            std::min(inWidth, static_cast<int>(std::ceil(x1))), std::min(inHeight, static_cast<int>(std::ceil(y1)))};
  return outBox.x1 > outBox.x0 && outBox.y1 > outBox.y0;
}

void VoWaterParticleRenderer::Draw(fw::RenderSystem& inRenderer, const fw::RenderView& inView) {
  // Nothing to draw leaves every target as it was.
  if (mParticleCount <= 0 || !mBuffer || mGpuFailed || !inView.camera || !isActiveAndEnabled()) return;
  // Five full-screen passes are more than a slow renderer's low detail can pay for.
  if (fw::RenderSettings::lowDetail) return;
  const int count = std::min(mParticleCount, mBuffer->size());
  if (count <= 0) return;
  const float scale = std::clamp(mResolutionScale, 0.1f, 1.0f);
  const int width = std::max(1, static_cast<int>(inView.width * scale));
  const int height = std::max(1, static_cast<int>(inView.height * scale));
  // Follows a change of the window's size, where a picture made once would be stretched.
  if (!MakeGpuObjects(width, height)) {
    mGpuFailed = true;
    fw::LogError("VoWaterParticleRenderer: the water shader did not build; spray is not drawn");
    return;
  }
  const GLuint vbo = mBuffer->Upload();
  Bind(kParticlePosProperty, vbo);
  const float pixelsPerUnit = inView.projection.m[5] * static_cast<float>(height) * 0.5f;
  const fw::Color water = mMaterial ? mMaterial->color() : fw::Color(0.55f, 0.72f, 0.9f, 0.92f);
  const int blurRadius = std::clamp(mBlurRadius, 0, 16);
  // Only the part of the picture the drops cover is worked on: spray fills a small part of the
  // screen, and five full-screen passes would cost a software renderer most of a frame.
  ScreenBox box;
  if (!CoveredBox(inView, count, width, height, pixelsPerUnit, box)) return;
  const ScreenBox cleared = box.Grown(blurRadius + 2, width, height);
  auto scissor = [](const ScreenBox& inBox) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(inBox.x0, inBox.y0, inBox.x1 - inBox.x0, inBox.y1 - inBox.y0);
  };

  glBindVertexArray(mPointVao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 3, nullptr);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_CULL_FACE);
  auto pointUniforms = [&](unsigned program) {
    glUseProgram(program);
    glUniformMatrix4fv(Uniform(program, "uViewProjection"), 1, GL_TRUE, inView.viewProjection.m);
    glUniform3f(Uniform(program, "uCameraPosition"), inView.cameraPosition.x, inView.cameraPosition.y,
                inView.cameraPosition.z);
    glUniform1f(Uniform(program, "uRadius"), mParticleRadius);
    glUniform1f(Uniform(program, "uPixelsPerUnit"), pixelsPerUnit);
  };

  // Pass 0: the drops' depth.
  if (!mTarget.Bind(&mDiffuseRT, &mDepthRT)) {
    mGpuFailed = true;
    fw::LogError("VoWaterParticleRenderer: the water images cannot be drawn into; spray is not drawn");
    glBindFramebuffer(GL_FRAMEBUFFER, inView.framebuffer);
    glBindVertexArray(0);
    return;
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  scissor(cleared);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scissor(box);
  pointUniforms(mPrograms[WaterParticleShader::kSplatDepth]);
  glDrawArrays(GL_POINTS, 0, count);
  inRenderer.CountDrawCall();

  // Pass 1: thickness, every drop adding up.
  mTarget.Bind(&mThicknessRT, nullptr);
  scissor(cleared);
  glClear(GL_COLOR_BUFFER_BIT);
  scissor(box);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  pointUniforms(mPrograms[WaterParticleShader::kThickness]);
  glDrawArrays(GL_POINTS, 0, count);
  inRenderer.CountDrawCall();
  glBindVertexArray(0);
  glDisable(GL_BLEND);

  // Passes 2 and 3: the depth blurred across, then down.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  const struct {
    Pass pass;
    const fw::OffscreenTexture* from;
    const fw::OffscreenTexture* to;
    float stepX, stepY;
  } blurs[] = {{WaterParticleShader::kBlurX, &mDepthRT, &mDepthBlurXRT, 1.0f / width, 0.0f},
               {WaterParticleShader::kBlurY, &mDepthBlurXRT, &mDepthBlurYRT, 0.0f, 1.0f / height}};
  for (const auto& blur : blurs) {
    mTarget.Bind(&mDiffuseRT, blur.to);
    scissor(cleared);
    glClear(GL_DEPTH_BUFFER_BIT);
    scissor(box);
    const unsigned program = mPrograms[blur.pass];
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blur.from->name());
    glUniform1i(Uniform(program, "uDepth"), 0);
    glUniform2f(Uniform(program, "uStep"), blur.stepX, blur.stepY);
    glUniform1i(Uniform(program, "uRadius"), std::clamp(mBlurRadius, 0, 16));
    mTriangle.Draw();
    inRenderer.CountDrawCall();
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // Pass 4: the water's colour into the diffuse image.
  mTarget.Bind(&mDiffuseRT, nullptr);
  glDisable(GL_DEPTH_TEST);
  scissor(cleared);
  glClear(GL_COLOR_BUFFER_BIT);
  scissor(box);
  const unsigned compose = mPrograms[WaterParticleShader::kCompose];
  glUseProgram(compose);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mDepthBlurYRT.name());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, mThicknessRT.name());
  glUniform1i(Uniform(compose, "uDepth"), 0);
  glUniform1i(Uniform(compose, "uThickness"), 1);
  glUniform2f(Uniform(compose, "uTexel"), 1.0f / width, 1.0f / height);
  glUniform4f(Uniform(compose, "uWaterColour"), water.r, water.g, water.b, water.a);
  glUniform3f(Uniform(compose, "uLight"), -0.35f, 0.75f, 0.56f);
  glUniform1f(Uniform(compose, "uNear"), inView.camera->nearClipPlane);
  glUniform1f(Uniform(compose, "uFar"), inView.camera->farClipPlane);
  glUniform1f(Uniform(compose, "uPixelsPerUnit"), pixelsPerUnit);
  mTriangle.Draw();
  inRenderer.CountDrawCall();

  // Back to the camera's target: the water over the scene, hidden where the scene is nearer.
  glBindFramebuffer(GL_FRAMEBUFFER, inView.framebuffer);
  glViewport(inView.x, inView.y, inView.width, inView.height);
  const float up = 1.0f / scale;
  scissor({inView.x + static_cast<int>(box.x0 * up), inView.y + static_cast<int>(box.y0 * up),
           std::min(inView.x + inView.width, inView.x + static_cast<int>(box.x1 * up) + 2),
           std::min(inView.y + inView.height, inView.y + static_cast<int>(box.y1 * up) + 2)});
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(mOverlayProgram);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mDiffuseRT.name());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, mDepthBlurYRT.name());
  glUniform1i(Uniform(mOverlayProgram, "uWater"), 0);
  glUniform1i(Uniform(mOverlayProgram, "uDepth"), 1);
  glUniform2f(Uniform(mOverlayProgram, "uTexel"), 1.0f / width, 1.0f / height);
  mTriangle.Draw();
  inRenderer.CountDrawCall();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_PROGRAM_POINT_SIZE);
  mPassesDrawn += WaterParticleShader::kPassCount;
}

}  // namespace frostwake
