#pragma once
// The sky behind everything: RenderSettings' gradient from horizon to zenith, the sun's disc and glow
// where the light comes from, and a drifting cloud layer (left out at low detail). Add it at the
// after-opaque stage: it fills only the pixels no opaque mesh covered, before the sea's spray and the
// blended meshes. GPU objects are made at the first draw.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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

  // The height of a surface that covers the world below it out past the far plane (the sea), or none. Seen from
  // above it, the sky leaves out the part of the view that reaches it: a software rasteriser pays for every pixel
  // the depth test turns away.
  void SetFloor(std::optional<float> inHeight) { mFloor = inHeight; }
  // The corners, in normalised device coordinates, of the part of the view the sky is drawn over: the whole view,
  // less what lies below the floor at the far plane (a little margin kept). Empty when all of it does.
  static std::vector<Vector2> Outline(const Matrix4x4& inInverseViewProjection, const Vector3& inCameraPosition,
                                      std::optional<float> inFloor);

  // The tiling cloud density the sky samples: soft value noise in 0..1, the same on every run.
  static Texture2DPtr MakeCloudTexture(int inSize, uint32_t inSeed);

 private:
  Texture2DPtr mClouds;
  std::optional<float> mFloor;
  unsigned int mProgram = 0, mVao = 0;
  int mInverseViewProjection = -1, mCameraPosition = -1, mZenith = -1, mHorizon = -1, mSunColor = -1,
      mLightDirection = -1, mCloudCover = -1, mTime = -1, mCloudTex = -1, mLowDetail = -1, mCorners = -1;
};

}  // namespace fw
