/*
 * Turns paint names, paint indices and materials into one another and keeps each racer's choice by
 * name in the VoMathEncryption store. Reading and writing a choice go through the same key, and
 * writing checks the name against the paint table first. The two dealing methods read racer 0's
 * paint and give the others away, so the player's choice has to be stored before either of them
 * runs.
 */
#include "game/fx/SkiMaterials.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/util/VoMathDeck.h"

namespace frostwake {
using namespace fw;

// The names, ski names and card colours are parallel tables, so a reorder must be made in all
// three. Stored choices are names and survive a reorder, but a renamed paint no longer matches
// what was stored.
const std::array<const char*, SkiMaterials::kCount> SkiMaterials::kBodyMatNames = {
    "Blue", "Green", "Silver", "Black", "Orange", "Pink", "Purple", "Red", "White", "Yellow"};

const std::array<const char*, SkiMaterials::kCount> SkiMaterials::kSkiNames = {
    "Blue Racer", "Green Racer",  "Silver Racer", "Black Racer", "Orange Racer",
    "Pink Racer", "Purple Racer", "Red Racer",    "White Racer", "Yellow Racer"};

namespace {
// The float divisors keep the fraction: 118 becomes about 0.46, where integer division would give
// 0.
constexpr Color CardColor(int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
}  // namespace

const std::array<Color, SkiMaterials::kCount> SkiMaterials::kResultsCardColors = {
    CardColor(0, 118, 255, 225),  CardColor(15, 160, 0, 225),  CardColor(175, 175, 175, 225),
    CardColor(30, 30, 30, 225),   CardColor(255, 110, 0, 225), CardColor(255, 150, 215, 225),
    CardColor(180, 70, 255, 225), CardColor(255, 0, 0, 225),   CardColor(240, 245, 255, 225),
    CardColor(255, 215, 100, 255)};

int SkiMaterials::IndexOf(std::string_view inName) {
  for (int i = 0; i < kCount; ++i)
    if (inName == kBodyMatNames[static_cast<size_t>(i)]) return i;
  return -1;
}

Material* SkiMaterials::GetBodyMat(int inBodyMatNamesIndex) {
  const int index = Mathf::Clamp(inBodyMatNamesIndex, 0, kCount - 1);
  return Resources::Load<Material>(std::string(kBodyMatFolder) + kBodyMatNames[static_cast<size_t>(index)]);
}

Material* SkiMaterials::GetRacerBodyMat(int inRacerIndex) {
  return Resources::Load<Material>(kBodyMatFolder + VoMathEncryption::GetString(RacerKey(inRacerIndex), kDefaultName));
}

int SkiMaterials::GetRacerBodyMatIndex(int inRacerIndex) {
  const int index = IndexOf(VoMathEncryption::GetString(RacerKey(inRacerIndex), kDefaultName));
  return index < 0 ? 0 : index;
}

void SkiMaterials::SetRacerBodyMat(int inRacerIndex, std::string_view inBodyMatName) {
  VoMathEncryption::SetString(RacerKey(inRacerIndex), IndexOf(inBodyMatName) < 0 ? kDefaultName : inBodyMatName);
}

void SkiMaterials::SetRandomRacerMats() {
  VoMathDeck deck(kCount, 1.0f);
  // Taking out the player's card first leaves nine paints for racers 1 to 9.
  deck.RemoveCard(GetRacerBodyMatIndex(0));
  for (int racer = 1; racer < kCount; ++racer) {
    const int card = deck.GetCard(true);
    if (card < 0) break;
    SetRacerBodyMat(racer, kBodyMatNames[static_cast<size_t>(card)]);
  }
}

void SkiMaterials::SetOrderedRacerMats() {
  const int player = GetRacerBodyMatIndex(0);
  int racer = 1;
  // The racer number moves on only when a paint is dealt. With the player on Silver (2), racers 1
  // and 2 get Blue and Green, and racer 3 gets Black.
  for (int paint = 0; paint < kCount && racer < kCount; ++paint)
    if (paint != player) SetRacerBodyMat(racer++, kBodyMatNames[static_cast<size_t>(paint)]);
}

}  // namespace frostwake
