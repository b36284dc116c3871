#pragma once
// How a texture is sampled when drawn smaller than its texels: which mip levels and how much
// anisotropic filtering. Ground seen at a grazing angle smears and streaks without both.
#include <string_view>

#include "engine/render/Texture.h"

namespace fw {

struct TextureSampling {
  enum class MinFilter { kNearest, kLinearNearestMip, kLinearBlendedMips, kLinearNoMips };
  MinFilter minFilter = MinFilter::kLinearBlendedMips;
  bool magnifyLinear = true;
  float anisotropy = 1.0f;  // 1: none

  // The driver's most (1 when it has no anisotropic filtering); low detail keeps the cheap nearest
  // mip level and no anisotropy, for software rasterisers.
  static TextureSampling For(FilterMode inMode, bool inLowDetail, float inDriverMaxAnisotropy);
  static constexpr float kWantedAnisotropy = 8.0f;
  // Whether the driver's renderer name is a software rasteriser's (Mesa's llvmpipe and softpipe,
  // SwiftShader). There anisotropic filtering nearly doubles a frame's cost, so the driver's most is
  // taken as 1; a graphics card does it all but for free.
  static bool IsSoftwareRasteriser(std::string_view inRenderer);
};

}  // namespace fw
