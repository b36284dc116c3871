#include "game/race/SpawnRacers.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAI.h"
#include "game/ai/RacerAIPace.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/track/Track.h"
#include "game/util/VoMathDeck.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

bool SpawnRacers::sIsTutorialAllowed = true;

namespace {

bool TutorialsDone() { return RaceSchedule::isTutorialRaceShown() && RaceSchedule::isTutorialGateShown(); }

}  // namespace

SpawnRacers::Level SpawnRacers::LevelFor(int inIndex) {
  // Indices count computer racers from 0: 0 to 2 are high, 3 to 5 medium, 6 and 7 low, and
  // everything from 8 on follows. Nine opponents therefore include one follower.
  if (inIndex <= 2) return Level::kHigh;
  if (inIndex <= 5) return Level::kMed;
  if (inIndex <= 7) return Level::kLow;
  return Level::kFollow;
}

GameObject* SpawnRacers::CreateRacer(const Vector3& inPosition, const char* inPath) {
  Template* tpl = Resources::Load(inPath);
  if (!tpl) {
    LogError(std::string("SpawnRacers: no template ") + inPath);
    return nullptr;
  }
  // Everyone faces the way this object does; the slots give only positions.
  Quaternion facing = Quaternion::LookRotation(transform().forward(), Vector3::up());
  GameObject* racer = Resources::Instantiate(tpl, inPosition, facing);
  mSpawned.push_back(racer);
  return racer;
}

void SpawnRacers::GiveBrain(GameObject& inRacer, Level inLevel) {
  mLevels.push_back(static_cast<int>(inLevel));
  RacerAI* brain = inRacer.AddComponent<RacerAI>();
  if (auto* pace = inRacer.GetComponent<RacerAIPace>()) pace->SetFieldSeed(mFieldSeed);
  brain->FireSkillLevel(inLevel);
}

void SpawnRacers::BuildGates(const std::vector<Vehicle*>& inVehicles) {
  World* world = World::Current();
  if (!world || inVehicles.empty()) return;
  std::vector<Track*> pieces = world->FindObjectsOfType<Track>();
  std::stable_sort(pieces.begin(), pieces.end(), [](const Track* a, const Track* b) { return a->mIndex < b->mIndex; });
  if (pieces.empty()) {
    LogError("SpawnRacers: no track pieces for the gates");
    return;
  }
  const float step = static_cast<float>(pieces.size()) / static_cast<float>(inVehicles.size() + 1);
  TrackLine::Info info;  // one record for all: each answer overwrites the last
  for (size_t k = 0; k < inVehicles.size(); ++k) {
    const float b = step * static_cast<float>(k + 1);
    const size_t piece = std::min(static_cast<size_t>(b), pieces.size() - 1);
    const float v = b - std::floor(b);
    auto ask = [&](float inOffset) {
      info.mInGroundU = 0.5f;
      info.mInGroundV = v;
      info.mInOffsetDistance = inOffset;
      info.mInTrackLineIndex = info.mInTrackLineGroupID = 0;
      pieces[piece]->RequestTrackLineInfo(info);
    };
    // A carrier standing still where the surface leans far over (in a loop) would drop off it and fall
    // for the whole race: it starts further along, where the surface is level enough to stand on.
    float offset = 1.0f;
    ask(offset);
    while (info.mIsFound && offset < kMaxCarrierShift) {
      const TrackLine::Info spot = info;
      ask(offset + kCarrierShiftStep);
      const Vector3 up = Vector3::Cross(info.mOutCenter - spot.mOutCenter, spot.mOutRight - spot.mOutCenter);
      if (!info.mIsFound || up.sqrMagnitude() < 1e-8f || up.normalized().y >= kMinCarrierGroundUp) {
        info = spot;
        break;
      }
      offset += kCarrierShiftStep;  // the answer there is the next spot to try
    }
    if (offset >= kMaxCarrierShift) ask(1.0f);
    // Facing along the line (across it would turn the gate's opening along the track).
    Vector3 right = (info.mOutRight - info.mOutCenter).normalized();
    Vector3 forward = Vector3::Cross(right, Vector3::up());
    if (forward.sqrMagnitude() < 1e-8f) forward = inVehicles[k]->transform().forward();
    const Quaternion facing = Quaternion::LookRotation(forward, Vector3::up());
    // The physics moves the carrier's body along with it.
    inVehicles[k]->transform().SetPositionAndRotation(info.mOutCenter, facing);
  }
}

void SpawnRacers::Start() {
  mSpawned.clear();
  mLevels.clear();
  mSlots.clear();
  mFieldSeed = RacerAIPace::FieldSeed();  // before the grid's draws: one seed for the whole field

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
    std::vector<Vehicle*> carriers;
    for (int i = 0; i < others; ++i) {
      int slot = deck.GetCard(true);
      mSlots.push_back(slot);
      if (GameObject* carrier = CreateRacer(gridSlots[static_cast<size_t>(slot)]->position(), kGatePath))
        if (auto* vehicle = carrier->GetComponent<Vehicle>()) carriers.push_back(vehicle);
    }
    BuildGates(carriers);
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

namespace {

// A fresh engine starts with no race handed over.
const fw::EngineContext::ResetHook kForgetTheRace{[] { SpawnRacers::sIsTutorialAllowed = true; }};

}  // namespace

}  // namespace frostwake
