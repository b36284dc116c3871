#pragma once
// The water particle material's five passes, in the order the renderer runs them, and its sources.
#include <array>
#include <string_view>

namespace frostwake {

struct WaterParticleShader {
  enum Pass {
    kSplatDepth = 0,  // points as spheres into the depth image
    kThickness = 1,   // points added up into the thickness image
    kBlurX = 2,       // depth blurred across
    kBlurY = 3,       // depth blurred down
    kCompose = 4,     // water colour from the blurred depth and the thickness
    kPassCount = 5,
  };
  static constexpr std::array<std::string_view, kPassCount> kPassNames = {"SplatDepth", "Thickness", "BlurX", "BlurY",
                                                                          "Compose"};
  static const char* VertexSource(Pass inPass);
  static const char* FragmentSource(Pass inPass);
  // Draws the finished water over the scene, at the blurred depth.
  static const char* OverlayFragmentSource();
};

}  // namespace frostwake
