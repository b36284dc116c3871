#pragma once
// The racers' look: the ten paint materials "Ski/Materials/Body/" + paint, the skin "Ski/Vis"
// (skier, skis, rocket, flame, shadow) and the visual object the racer's visual loader creates.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace frostwake {

struct SkiPaints {
  static constexpr int kCount = 10;
  static constexpr const char* kBodyMatKey = "RacerBodyMat";
  static constexpr const char* kMaterialFolder = "Ski/Materials/Body/";
  static const char* const kNames[kCount];
  static const fw::Color kColors[kCount];

  // Index of a paint name, -1 when it is none of the ten.
  static int IndexOf(std::string_view inName);
};

void RegisterSkiVisTemplates();

}  // namespace frostwake
