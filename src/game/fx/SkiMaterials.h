#pragma once
// The ten ski paints: their names, the computer racers named after them, the leaderboard card
// colours, and every racer's chosen paint in the scrambled store ("RacerBodyMat" + racer, racer 0
// the player). The paint index is the index into kBodyMatNames everywhere.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace fw {
class Material;
}

namespace frostwake {

class SkiMaterials {
 public:
  static constexpr int kCount = 10;
  static constexpr const char* kBodyMatKey = "RacerBodyMat";
  static constexpr const char* kBodyMatFolder = "Ski/Materials/Body/";
  static constexpr const char* kDefaultName = "Blue";
  static const std::array<const char*, kCount> kBodyMatNames;
  static const std::array<const char*, kCount> kSkiNames;
  static const std::array<fw::Color, kCount> kResultsCardColors;

  // The paint material of an index (clamped to 0..9); null when the resource is missing.
  static fw::Material* GetBodyMat(int inBodyMatNamesIndex);
  // The material named by the racer's stored paint; null for a stored name that is no paint.
  static fw::Material* GetRacerBodyMat(int inRacerIndex);
  // The index of the racer's stored paint; 0 when the stored name is no paint.
  static int GetRacerBodyMatIndex(int inRacerIndex);
  // Stores the racer's paint; a name that is no paint is stored as "Blue".
  static void SetRacerBodyMat(int inRacerIndex, std::string_view inBodyMatName);
  // Deals the nine paints other than the player's to racers 1..9, one each, at random.
  static void SetRandomRacerMats();
  // Deals them in the paints' order instead, drawing no random number.
  static void SetOrderedRacerMats();

  // The index of a paint name, -1 when it is none of the ten.
  static int IndexOf(std::string_view inName);
  static std::string RacerKey(int inRacerIndex) { return kBodyMatKey + std::to_string(inRacerIndex); }
};

}  // namespace frostwake
