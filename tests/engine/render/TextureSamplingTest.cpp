/*
 * Checks two pure decisions that need no window or graphics driver: which filters and anisotropy
 * suit a texture, and whether a renderer's name means drawing in software.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/TextureSampling.h"

using fw::FilterMode;
using fw::TextureSampling;
using Min = TextureSampling::MinFilter;

TEST(TextureSampling, GroundFarAwayBlendsMipsAndFiltersAnisotropically) {
  // The first three fields go into TextureSampling::For; the other three are what it must return.
  struct Case {
    FilterMode mode;
    bool lowDetail;
    float driverMax;
    Min min;
    bool magnifyLinear;
    float anisotropy;
  };
  // For bilinear textures at full detail the anisotropy is the driver's maximum held between 1 and
  // 8: 16 gives 8, 4 stays 4, and 0 or NaN gives 1.
  const Case cases[] = {
      {FilterMode::kBilinear, false, 16.0f, Min::kLinearBlendedMips, true, 8.0f},
      {FilterMode::kBilinear, false, 4.0f, Min::kLinearBlendedMips, true, 4.0f},
      // A driver without the extension reports nothing more than 1.
      {FilterMode::kBilinear, false, 1.0f, Min::kLinearBlendedMips, true, 1.0f},
      {FilterMode::kBilinear, false, 0.0f, Min::kLinearBlendedMips, true, 1.0f},
      {FilterMode::kBilinear, false, std::numeric_limits<float>::quiet_NaN(), Min::kLinearBlendedMips, true, 1.0f},
      // Low detail keeps the cheap single mip level and no anisotropy.
      {FilterMode::kBilinear, true, 16.0f, Min::kLinearNearestMip, true, 1.0f},
      // Soft pictures read one level, whatever the detail.
      {FilterMode::kSmooth, false, 16.0f, Min::kLinearNoMips, true, 1.0f},
      {FilterMode::kSmooth, true, 16.0f, Min::kLinearNoMips, true, 1.0f},
      // Pixel art stays sharp.
      {FilterMode::kPoint, false, 16.0f, Min::kNearest, false, 1.0f},
      {FilterMode::kPoint, true, 16.0f, Min::kNearest, false, 1.0f},
  };
  for (const Case& c : cases) {
    const TextureSampling s = TextureSampling::For(c.mode, c.lowDetail, c.driverMax);
    EXPECT_EQ(s.minFilter, c.min) << c.driverMax << " low " << c.lowDetail;
    EXPECT_EQ(s.magnifyLinear, c.magnifyLinear);
    // NaN equals nothing, so a NaN let through from the driver would fail here.
    EXPECT_FLOAT_EQ(s.anisotropy, c.anisotropy) << c.driverMax;
  }
}

TEST(TextureSampling, SoftwareRasterisersAreKnownByName) {
  for (const char* name :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader", "Mesa X11 Software Rasterizer"})
    EXPECT_TRUE(TextureSampling::IsSoftwareRasteriser(name)) << name;
  // The first of these names mentions LLVM, as llvmpipe's does, and another begins with Mesa, as
  // the software rasterizer's does, so neither word alone may decide.
  for (const char* name : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                           "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""})
    EXPECT_FALSE(TextureSampling::IsSoftwareRasteriser(name)) << name;
}
