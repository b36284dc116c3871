#pragma once
// Draws every active particle system a camera sees as camera-facing quads, after the blended meshes, with depth
// testing against the scene but without writing depth, so nearer meshes hide particles and particles never hide
// each other. The renderer owns one and adds it as a pass.
#include "engine/render/RenderSystem.h"

namespace fw {

class ParticleRenderer : public RenderPass {
 public:
  ParticleRenderer();
  ~ParticleRenderer() override;
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  void Draw(RenderSystem& renderer, const RenderView& view) override;
  void ReleaseGpu() override;

 private:
  unsigned int mProgram = 0, mVao = 0, mVbo = 0;
  int mViewProjection = -1;
};

}  // namespace fw
