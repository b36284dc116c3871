/*
 * Chooses filter settings from a texture's mode, the detail level and the driver's limit. Point
 * and smooth modes are settled first, so low detail changes only bilinear textures.
 */
#include "engine/render/TextureSampling.h"

#include <algorithm>
#include <cmath>

namespace fw {

TextureSampling TextureSampling::For(FilterMode inMode, bool inLowDetail, float inDriverMaxAnisotropy) {
  TextureSampling s;
  if (inMode == FilterMode::kPoint) {
    s.minFilter = MinFilter::kNearest;
    s.magnifyLinear = false;
    return s;
  }
  if (inMode == FilterMode::kSmooth) {
    s.minFilter = MinFilter::kLinearNoMips;
    return s;
  }
  if (inLowDetail) {
    // Half the texel reads of blending two levels.
    s.minFilter = MinFilter::kLinearNearestMip;
    return s;
  }
  // A NaN would pass straight through the clamp, so a non-finite limit counts as 1. A driver limit
  // of 16 gives 8, and 2 stays 2.
  const float driverMax = std::isfinite(inDriverMaxAnisotropy) ? inDriverMaxAnisotropy : 1.0f;
  s.anisotropy = std::clamp(driverMax, 1.0f, kWantedAnisotropy);
  return s;
}

bool TextureSampling::IsSoftwareRasteriser(std::string_view inRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (inRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

}  // namespace fw
