#pragma once
// The ten ski paints: their names, the computer racers named after them, the standings' card colours,
// and each racer's stored paint (scrambled, "Blue" when nothing is stored).
#include <array>
#include <string>

#include "engine/math/Color.h"

namespace frostwake {

class SkiMaterials {
 public:
  static constexpr const char* kBodyMatKey = "RacerBodyMat";
  static const std::array<std::string, 10> kBodyMatNames;
  static const std::array<std::string, 10> kSkiNames;
  static const std::array<fw::Color, 10> kResultsCardColors;

  // The index of racer inRacerIndex's stored paint in kBodyMatNames; 0 for a name not in the table.
  static int GetRacerBodyMatIndex(int inRacerIndex);
};

}  // namespace frostwake
