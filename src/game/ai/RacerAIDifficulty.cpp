#include "game/ai/RacerAIDifficulty.h"

namespace frostwake {

Difficulty RacerAIDifficulty::sCurrent = Difficulty::kNormal;

namespace {

// Tune here (tools/race_table.py shows the effect). Goals are {start, end} for the high, med, low and
// follow racers.
// Easy and Hard: the goals only nudge (a narrow thrust band); each level's own pace and its mistakes
// set the places, so the better driver places better.
constexpr RacerAITuning kEasy{
    .goals = {{10.0f, 0.0f}, {10.0f, -10.0f}, {0.0f, -20.0f}, {1.0f, -1.0f}},
    .skillThrust = 3.0f,
    .skillDrag = -3.0f,
    .laneSpeed = 0.5f,
    .laneReach = 0.25f,
    .minLookAhead = 20.0f,
    .maxLookAhead = 40.0f,
    .pace = {{0.98f, 0.05f, 1.0f}, {0.955f, 0.04f, 2.0f}, {0.935f, 0.03f, 3.0f}, {0.945f, 0.04f, 2.5f}},
    .fieldForm = 0.0f,
    .mistakes = {.perMinute = 1.0f, .severity = 1.0f, .crashShare = 0.005f},
    .gate = {.openingHalfWidth = 3.0f, .carrierShare = 0.62f},
};

constexpr RacerAITuning kNormal{
    .goals = {{10.0f, 0.0f}, {10.0f, -10.0f}, {0.0f, -20.0f}, {1.0f, -1.0f}},
    .skillThrust = 10.0f,
    .skillDrag = -10.0f,
    .laneSpeed = 2.0f,
    .laneReach = 1.0f,
    .minLookAhead = 20.0f,
    .maxLookAhead = 40.0f,
    .pace = {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    .fieldForm = 0.0f,
    .mistakes = {.perMinute = 0.0f, .severity = 1.0f, .crashShare = 0.0f},
    .gate = {.openingHalfWidth = 2.0f, .carrierShare = 0.65f},
};

constexpr RacerAITuning kHard{
    .goals = {{10.0f, 0.0f}, {10.0f, -10.0f}, {0.0f, -20.0f}, {1.0f, -1.0f}},
    .skillThrust = 3.0f,
    .skillDrag = -3.0f,
    .laneSpeed = 0.5f,
    .laneReach = 0.25f,
    .minLookAhead = 20.0f,
    .maxLookAhead = 40.0f,
    .pace = {{1.045f, 0.1f, 0.5f}, {1.03f, 0.08f, 1.0f}, {1.015f, 0.06f, 1.5f}, {1.02f, 0.06f, 1.0f}},
    .fieldForm = 0.09f,
    .mistakes = {.perMinute = 2.0f, .severity = 1.3f, .crashShare = 0.015f},
    .gate = {.openingHalfWidth = 1.5f, .carrierShare = 0.85f},
};

// The skill value divides by start - end: a start at or below the end would turn pacing round.
constexpr bool GoalsPaceForwards(const RacerAITuning& inTuning) {
  // Written as not greater, so equal goals fail as well. The normal follow goals pass with 1 -
  // (-1) = 2.
  for (const RacerAITuning::Goals& g : inTuning.goals)
    if (!(g.start > g.end)) return false;
  return true;
}
static_assert(GoalsPaceForwards(kEasy) && GoalsPaceForwards(kNormal) && GoalsPaceForwards(kHard),
              "every level's start goal must lie above its end goal");

// The judging draws its lines inside the posts and beside them: an opening narrower than the rider
// would leave no clean pass.
constexpr bool GateFitsTheRider(const RacerAITuning& inTuning) { return inTuning.gate.openingHalfWidth >= 1.0f; }
static_assert(GateFitsTheRider(kEasy) && GateFitsTheRider(kNormal) && GateFitsTheRider(kHard),
              "every level's gate must let a rider through");

}  // namespace

bool RacerAITuning::isPlain() const {
  for (const Pace& p : pace)
    if (p.thrustShare != 1.0f || p.form != 0.0f || p.wander != 0.0f) return false;
  return fieldForm == 0.0f && mistakes.perMinute <= 0.0f;
}

void RacerAIDifficulty::SetCurrent(Difficulty inLevel) {
  // A value outside the enum, say one cast from a number, becomes normal.
  sCurrent = inLevel == Difficulty::kEasy || inLevel == Difficulty::kHard ? inLevel : Difficulty::kNormal;
}

const RacerAITuning& RacerAIDifficulty::Tuning(Difficulty inLevel) {
  switch (inLevel) {
    case Difficulty::kEasy:
      return kEasy;
    case Difficulty::kHard:
      return kHard;
    case Difficulty::kNormal:
      break;
  }
  return kNormal;
}

const char* RacerAIDifficulty::Name(Difficulty inLevel) {
  switch (inLevel) {
    case Difficulty::kEasy:
      return "easy";
    case Difficulty::kHard:
      return "hard";
    case Difficulty::kNormal:
      break;
  }
  return "normal";
}

std::optional<Difficulty> RacerAIDifficulty::FromName(const std::string& inName) {
  // Compares with Name's own words, so the two cannot disagree; the match is exact, and "Easy"
  // finds nothing.
  for (Difficulty level : {Difficulty::kEasy, Difficulty::kNormal, Difficulty::kHard})
    if (inName == Name(level)) return level;
  return std::nullopt;
}

}  // namespace frostwake
