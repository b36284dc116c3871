#pragma once
// A racer's own way of driving on Easy and Hard: the top speed of its skill level, a line that strays
// from its lane as far as its level's line quality lets it, and now and then a mistake (a late turn, a
// wide line, a wobble, a stuttering rocket), a few of which end in a crash. Its draws come from a
// stream of its own, seeded from the race's random state as the racer is made (read, not drawn), so
// the race's other draws stay what they were. Normal racers carry none.
#include <cstdint>

#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/RacerAISkill.h"

namespace frostwake {

class RacerAIPace : public fw::Component {
 public:
  enum class Mistake : int { kNone, kLateTurn, kWideLine, kWobble, kRocketStutter, kCrash };

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnSkillLevel(RacerAISkill::Level inLevel);
  void OnRaceStart();
  // A fresh stream; the racer is seeded once when made.
  void Seed(uint32_t inSeed);
  // The seed of the field's form for the race about to be made, from the race's random state (read,
  // never drawn): the spawner takes it once, before the grid is dealt, and gives it to every racer.
  static uint32_t FieldSeed();
  // The field's form on the day, the same for every racer given the same seed; before OnSkillLevel.
  void SetFieldSeed(uint32_t inSeed);

  // The share of the rocket's thrust the racer rides on now: its pace, less a stutter while one lasts.
  float thrustShare() const;
  // How far, in distance units, the racer's goal lies beside where its state wants it (right positive).
  float lineOffset() const { return mWander + MistakeOffset(); }
  // A late turn: the steering keeps the input it had.
  bool holdsTurn() const { return mMistake == Mistake::kLateTurn; }
  Mistake mistake() const { return mMistake; }
  const RacerAITuning::Pace& pace() const { return mPace; }
  int mistakeCount() const { return mMistakeCount; }

 private:
  void Begin(float inNow);
  void Crash();
  float MistakeOffset() const;
  float NextGap();

  RacerAITuning::Pace mPace{1.0f, 0.0f, 0.0f};
  RacerAITuning::Mistakes mMistakes{0.0f, 1.0f, 0.0f};
  fw::Random::Stream mStream;
  float mFieldDraw = 0.0f;  // -1..1: how far off (or above) its best the whole field is today
  bool mIsRacing = false;
  float mTime = 0.0f;  // race time
  float mNextMistakeAt = 0.0f;
  Mistake mMistake = Mistake::kNone;
  bool mEndsInCrash = false;
  float mMistakeStart = 0.0f;
  float mMistakeEnd = 0.0f;
  float mMistakeSize = 0.0f;  // units sideways, or the thrust lost
  float mWander = 0.0f;
  float mWanderGoal = 0.0f;
  float mNextWanderAt = 0.0f;
  int mMistakeCount = 0;
};

}  // namespace frostwake
