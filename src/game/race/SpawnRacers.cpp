#include "game/race/SpawnRacers.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/player/Player.h"
#include "game/race/Game.h"
#include "game/race/GameRace.h"

namespace frostwake {
using namespace fw;

SpawnRacers::ComputerBrain SpawnRacers::sComputerBrain;
bool SpawnRacers::sIsTutorialAllowed = true;

namespace {

// A deck of equally weighted cards; each draw takes a card out, so no two racers share a slot.
// Draws as the weighted deck does: a float in [0, 1] against the cumulative shares.
class SlotDeck {
 public:
  explicit SlotDeck(int inCount) {
    for (int i = 0; i < inCount; ++i) mCards.push_back(i);
  }
  int Draw() {
    if (mCards.empty()) return 0;
    float r = Random::Range(0.0f, 1.0f);
    const float n = static_cast<float>(mCards.size());
    size_t pick = 0;
    for (size_t k = 0; k < mCards.size(); ++k)
      if (r < static_cast<float>(k + 1) / n) {
        pick = k;
        break;
      }
    int id = mCards[pick];
    mCards.erase(mCards.begin() + static_cast<long>(pick));
    return id;
  }

 private:
  std::vector<int> mCards;
};

bool TutorialsDone() {
  return Prefs::GetInt("TutorialRace", 0) != 0 && Prefs::GetInt("TutoiralGate", 0) != 0;
}

}  // namespace

int SpawnRacers::LevelFor(int inIndex) {
  if (inIndex <= 2) return kHigh;
  if (inIndex <= 5) return kMed;
  if (inIndex <= 7) return kLow;
  return kFollow;
}

GameObject* SpawnRacers::CreateRacer(const Vector3& inPosition) {
  Template* tpl = Resources::Load(kRacerPath);
  if (!tpl) {
    LogError(std::string("SpawnRacers: no template ") + kRacerPath);
    return nullptr;
  }
  Quaternion facing = Quaternion::LookRotation(transform().forward(), Vector3::up());
  GameObject* racer = Resources::Instantiate(tpl, inPosition, facing);
  mSpawned.push_back(racer);
  return racer;
}

void SpawnRacers::GiveBrain(GameObject& inRacer, int inLevel) {
  mLevels.push_back(inLevel);
  if (sComputerBrain) sComputerBrain(inRacer, inLevel);
}

void SpawnRacers::Start() {
  mSpawned.clear();
  mLevels.clear();
  mSlots.clear();

  std::vector<Transform*> gridSlots = transform().children();
  const int slotCount = static_cast<int>(gridSlots.size());
  if (slotCount == 0) {
    LogError("SpawnRacers: no grid slots");
    return;
  }
  int others = slotCount - 1;
  if (mCountOverride != 0) others = std::min(mCountOverride, others);

  SlotDeck deck(slotCount);
  const bool tutorial = sIsTutorialAllowed && mIsTutorialCheck && !TutorialsDone();
  mIsTutorial = tutorial;

  int playerSlot = deck.Draw();  // used up even when the tutorial mark is taken
  mSlots.push_back(playerSlot);
  Vector3 playerAt = tutorial ? mTutorialTrans0 : gridSlots[static_cast<size_t>(playerSlot)]->position();
  if (GameObject* player = CreateRacer(playerAt)) player->AddComponent<Player>();

  if (GameRace::sIsGate) {
    // The gate carriers arrive with the gate chase; their slots are still drawn.
    for (int i = 0; i < others; ++i) mSlots.push_back(deck.Draw());
    LogWarning("SpawnRacers: gate carriers are not in the game yet");
  } else if (tutorial) {
    if (GameObject* racer = CreateRacer(mTutorialTrans1)) GiveBrain(*racer, kFollow);
  } else {
    for (int i = 0; i < others; ++i) {
      int slot = deck.Draw();
      mSlots.push_back(slot);
      if (GameObject* racer = CreateRacer(gridSlots[static_cast<size_t>(slot)]->position()))
        GiveBrain(*racer, LevelFor(i));
    }
  }

  HandleRacersSpawned.Raise();
  if (Game* game = Game::Instance()) game->FireRacersSpawned();
}

}  // namespace frostwake
