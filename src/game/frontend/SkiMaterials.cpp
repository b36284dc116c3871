/*
 * Holds the paint tables and turns a racer's stored paint name into an index. The tables run in
 * the same order, so one index picks a paint's name, its racer and its card colour.
 */
#include "game/frontend/SkiMaterials.h"

#include "game/persistence/VoMathEncryption.h"

namespace frostwake {

namespace {
// Takes channels of 0 to 255 and scales them to 0..1: an alpha of 225 becomes about 0.88.
constexpr fw::Color Card(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
}  // namespace

const std::array<std::string, 10> SkiMaterials::kBodyMatNames = {"Blue", "Green",  "Silver", "Black", "Orange",
                                                                 "Pink", "Purple", "Red",    "White", "Yellow"};
const std::array<std::string, 10> SkiMaterials::kSkiNames = {
    "Blue Racer", "Green Racer",  "Silver Racer", "Black Racer", "Orange Racer",
    "Pink Racer", "Purple Racer", "Red Racer",    "White Racer", "Yellow Racer"};
const std::array<fw::Color, 10> SkiMaterials::kResultsCardColors = {
    Card(0, 118, 255, 225),   Card(15, 160, 0, 225),    Card(175, 175, 175, 225), Card(30, 30, 30, 225),
    Card(255, 110, 0, 225),   Card(255, 150, 215, 225), Card(180, 70, 255, 225),  Card(255, 0, 0, 225),
    Card(240, 245, 255, 225), Card(255, 215, 100, 255)};

int SkiMaterials::GetRacerBodyMatIndex(int inRacerIndex) {
  // The key is the prefix plus the racer's number, RacerBodyMat0 for the player.
  std::string name = VoMathEncryption::GetString(kBodyMatKey + std::to_string(inRacerIndex), "Blue");
  for (size_t i = 0; i < kBodyMatNames.size(); ++i)
    if (kBodyMatNames[i] == name) return static_cast<int>(i);
  return 0;
}

}  // namespace frostwake
