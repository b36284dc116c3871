#pragma once
// How a texture is sampled when drawn smaller than its texels: which mip levels and how much
// anisotropic filtering. Ground seen at a grazing angle smears and streaks without both.
#include "engine/render/Texture.h"

namespace fw {

struct TextureSampling {
  enum class MinFilter { kNearest, kLinearNearestMip, kLinearBlendedMips };
  MinFilter minFilter = MinFilter::kLinearBlendedMips;
  bool magnifyLinear = true;
  float anisotropy = 1.0f;  // 1: none

  // The driver's most (1 when it has no anisotropic filtering); low detail keeps the cheap nearest
  // mip level and no anisotropy, for software rasterisers.
  static TextureSampling For(FilterMode inMode, bool inLowDetail, float inDriverMaxAnisotropy);
  static constexpr float kWantedAnisotropy = 8.0f;
};

}  // namespace fw
