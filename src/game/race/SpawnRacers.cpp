#include "game/race/SpawnRacers.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/ai/RacerAI.h"
#include "game/player/Player.h"
#include "game/race/Game.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/util/VoMathDeck.h"

namespace frostwake {
using namespace fw;

bool SpawnRacers::sIsTutorialAllowed = true;

namespace {

bool TutorialsDone() { return RaceSchedule::isTutorialRaceShown() && RaceSchedule::isTutorialGateShown(); }

}  // namespace

SpawnRacers::Level SpawnRacers::LevelFor(int inIndex) {
  if (inIndex <= 2) return Level::kHigh;
  if (inIndex <= 5) return Level::kMed;
  if (inIndex <= 7) return Level::kLow;
  return Level::kFollow;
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

void SpawnRacers::GiveBrain(GameObject& inRacer, Level inLevel) {
  mLevels.push_back(static_cast<int>(inLevel));
  inRacer.AddComponent<RacerAI>()->FireSkillLevel(inLevel);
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

  VoMathDeck deck(slotCount, 1.0f);  // every draw takes its card out: no two racers share a slot
  const bool tutorial = sIsTutorialAllowed && mIsTutorialCheck && !TutorialsDone();
  mIsTutorial = tutorial;

  int playerSlot = deck.GetCard(true);  // used up even when the tutorial mark is taken
  mSlots.push_back(playerSlot);
  Vector3 playerAt = tutorial ? mTutorialTrans0 : gridSlots[static_cast<size_t>(playerSlot)]->position();
  if (GameObject* player = CreateRacer(playerAt)) player->AddComponent<Player>();

  if (GameRace::sIsGate) {
    // The gate carriers arrive with the gate chase; their slots are still drawn.
    for (int i = 0; i < others; ++i) mSlots.push_back(deck.GetCard(true));
    LogWarning("SpawnRacers: gate carriers are not in the game yet");
  } else if (tutorial) {
    if (GameObject* racer = CreateRacer(mTutorialTrans1)) GiveBrain(*racer, Level::kFollow);
  } else {
    for (int i = 0; i < others; ++i) {
      int slot = deck.GetCard(true);
      mSlots.push_back(slot);
      if (GameObject* racer = CreateRacer(gridSlots[static_cast<size_t>(slot)]->position()))
        GiveBrain(*racer, LevelFor(i));
    }
  }

  HandleRacersSpawned.Raise();
  if (Game* game = Game::Instance()) game->FireRacersSpawned();
}

}  // namespace frostwake
