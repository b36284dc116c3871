#pragma once
// Draws fluid particles as a water surface: the points are splatted as spheres into a depth image
// and added up into a thickness image, the depth is blurred in two separable passes, and a last pass
// shades it with the water colour; the finished picture goes over the scene at the blurred depth, so
// the sea and the track still hide what is behind them. Idle until a producer calls Init with its
// particle positions.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/VertexLayout.h"
#include "engine/scene/Component.h"
#include "game/fx/WaterParticleShader.h"

namespace fw {
class PointBuffer;
}

namespace frostwake {

class VoWaterParticleRenderer : public fw::Component, public fw::RenderPass {
 public:
  static constexpr std::string_view kDepthProperty = "_DepthRT";
  static constexpr std::string_view kDepthBlurProperty = "_DepthBlurRT";
  static constexpr std::string_view kDiffuseProperty = "_DiffuseRT";
  static constexpr std::string_view kThicknessProperty = "_ThicknessRT";
  static constexpr std::string_view kParticlePosProperty = "_ParticlePos";

  // The water material: its "_Color" is the water's colour (alpha: the most opaque it gets).
  fw::MaterialPtr mMaterial;
  int mParticleCount = 0;
  // World radius of one drop as drawn.
  float mParticleRadius = 0.2f;
  // Depth blur half-width in image pixels.
  int mBlurRadius = 4;
  // The images' size against the screen's; the blur hides the lower resolution, and it keeps the
  // five full-screen passes within the frame budget of a software renderer.
  float mResolutionScale = 0.35f;

  VoWaterParticleRenderer();
  ~VoWaterParticleRenderer() override;

  // The producer's positions (world space) and how many of them to draw.
  void Init(fw::PointBuffer* inBuffer, int inParticleCount);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // RenderPass.
  void Draw(fw::RenderSystem& inRenderer, const fw::RenderView& inView) override;
  void ReleaseGpu() override;
  int order() const override { return 10; }  // after the engine's particles

  // What each property name is bound to: the GL names of the images and of the particle buffer
  // (0 until made), for the material's passes.
  const std::map<std::string, unsigned, std::less<>>& bindings() const { return mBindings; }
  // The passes in the order Draw runs them.
  static std::array<WaterParticleShader::Pass, WaterParticleShader::kPassCount> PassOrder();
  // Passes drawn so far (a draw with nothing to draw adds none).
  int passesDrawn() const { return mPassesDrawn; }

 private:
  // A rectangle of image pixels, [x0, x1) x [y0, y1).
  struct ScreenBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ScreenBox Grown(int inBy, int inWidth, int inHeight) const;
  };
  // The part of the images the drops cover; false when none is on screen.
  bool CoveredBox(const fw::RenderView& inView, int inCount, int inWidth, int inHeight, float inPixelsPerUnit,
                  ScreenBox& outBox) const;
  bool MakeGpuObjects(int inWidth, int inHeight);
  void Bind(std::string_view inProperty, unsigned inName) { mBindings[std::string(inProperty)] = inName; }

  fw::PointBuffer* mBuffer = nullptr;
  std::map<std::string, unsigned, std::less<>> mBindings;
  fw::OffscreenTexture mDiffuseRT, mThicknessRT, mDepthRT, mDepthBlurXRT, mDepthBlurYRT;
  fw::OffscreenTarget mTarget;
  fw::FullScreenTriangle mTriangle;
  std::array<fw::ShaderProgram, WaterParticleShader::kPassCount> mPrograms;
  fw::ShaderProgram mOverlayProgram;
  fw::VertexLayout mPoints;
  bool mRegistered = false;
  bool mGpuFailed = false;
  int mPassesDrawn = 0;
};

}  // namespace frostwake
