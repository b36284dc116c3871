#pragma once
// Puts the racers on the starting grid when a track scene starts: the player's racer and the
// computer racers (or, in the tutorial, one opponent), each on its own randomly drawn slot, every
// computer racer with its skill level. The object's children are the grid slots.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/ai/RacerAISkill.h"

namespace frostwake {

class Vehicle;

class SpawnRacers : public fw::Component {
 public:
  using Level = RacerAISkill::Level;
  static constexpr const char* kRacerPath = "Ski/Vehicle";
  static constexpr const char* kGatePath = "Gate/Vehicle";

  // A copy of the race to run, written at every hand-over: off for a one-off race (the command
  // line's quick race), which is an ordinary race even on a first run.
  static bool sIsTutorialAllowed;

  fw::Event<> HandleRacersSpawned;

  bool mIsTutorialCheck = false;
  int mCountOverride = 0;
  fw::Vector3 mTutorialTrans0;
  fw::Vector3 mTutorialTrans1;

  void Start() override;

  // What the last spawn made, in creation order (the player first).
  const std::vector<fw::GameObject*>& spawned() const { return mSpawned; }
  const std::vector<int>& levels() const { return mLevels; }
  const std::vector<int>& slots() const { return mSlots; }
  bool isTutorial() const { return mIsTutorial; }

  // Skill of the i-th computer racer of an ordinary lap race.
  static Level LevelFor(int inIndex);

  // A gate carrier's start is moved on along the line, in steps, past ground that leans further from
  // level than this (the up of the surface's y), at most this far.
  static constexpr float kMinCarrierGroundUp = 0.7f;
  static constexpr float kCarrierShiftStep = 10.0f;
  static constexpr float kMaxCarrierShift = 1000.0f;

  // Spreads the gate carriers evenly over the track pieces of the running world, each on the middle
  // of the line and facing along it; one that would start on ground too steep to stand on starts at
  // the first level ground after it.
  static void BuildGates(const std::vector<Vehicle*>& inVehicles);

 private:
  fw::GameObject* CreateRacer(const fw::Vector3& inPosition, const char* inPath = kRacerPath);
  // A computer racer: its RacerAI, then its skill level.
  void GiveBrain(fw::GameObject& inRacer, Level inLevel);

  std::vector<fw::GameObject*> mSpawned;
  std::vector<int> mLevels;
  std::vector<int> mSlots;
  uint32_t mFieldSeed = 0;  // the field's form for this race
  bool mIsTutorial = false;
};

}  // namespace frostwake
