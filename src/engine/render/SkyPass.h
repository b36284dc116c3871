#pragma once
// The sky behind everything: RenderSettings' gradient from horizon to zenith, the sun's disc and glow
// where the light comes from, and a drifting cloud layer (left out at low detail). Add it at the
// after-opaque stage: it fills only the pixels no opaque mesh covered, before the sea's spray and the
// blended meshes. GPU objects are made at the first draw.
#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace fw {

class SkyPass : public RenderPass {
 public:
  SkyPass();
  ~SkyPass() override;
  void Draw(RenderSystem& renderer, const RenderView& view) override;
  void ReleaseGpu() override;
  // Before the other after-opaque passes, which may blend over the sky.
  int order() const override { return -100; }

  // The tiling cloud density the sky samples: soft value noise in 0..1, the same on every run.
  static Texture2DPtr MakeCloudTexture(int inSize, uint32_t inSeed);

 private:
  Texture2DPtr mClouds;
  unsigned int mProgram = 0, mVao = 0;
  int mInverseViewProjection = -1, mCameraPosition = -1, mZenith = -1, mHorizon = -1, mSunColor = -1,
      mLightDirection = -1, mCloudCover = -1, mTime = -1, mCloudTex = -1, mLowDetail = -1;
};

}  // namespace fw
