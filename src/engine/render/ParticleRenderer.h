#pragma once
// Draws every active particle system a camera sees as soft round camera-facing sprites, after the blended meshes,
// with depth testing against the scene but without writing depth, so nearer meshes hide particles. Alpha-blended
// particles of all systems are drawn first, sorted far to near; additive ones follow (their order does not show).
// The renderer owns one and adds it as a pass.
#include <vector>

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
  struct Sprite {
    float depth;
    Vector3 position, axisA, axisB;  // half extents along the two axes
    Color color;
    float occlusion;
  };
  void DrawSprites(RenderSystem& renderer, const std::vector<Sprite>& inSprites);

  unsigned int mProgram = 0, mVao = 0, mVbo = 0;
  int mViewProjection = -1;
  std::vector<Sprite> mAlpha, mAdditive;
  std::vector<float> mData;
};

}  // namespace fw
