/*
 * Holds the opponents' tuning table for each difficulty level and the level in force. SetCurrent
 * stores the level in sCurrent, Tuning turns a level into its constant table, and Name and
 * FromName convert it to and from text. The tables' goals are checked when compiling, so a start
 * at or below its end stops the build.
 */
#include "game/ai/RacerAIDifficulty.h"

namespace frostwake {

Difficulty RacerAIDifficulty::sCurrent = Difficulty::kNormal;

namespace {

// Tune here (tools/race_table.py shows the effect). Goals are {start, end} for the high, med, low and
// follow racers.
constexpr RacerAITuning kEasy{
    .goals = {{5.0f, -5.0f}, {0.0f, -30.0f}, {-10.0f, -50.0f}, {-10.0f, -60.0f}},
    .skillThrust = 10.0f,
    .skillDrag = -30.0f,
    .laneSpeed = 2.0f,
    .minLookAhead = 20.0f,
    .maxLookAhead = 40.0f,
};

constexpr RacerAITuning kNormal{
    .goals = {{10.0f, 0.0f}, {10.0f, -10.0f}, {0.0f, -20.0f}, {1.0f, -1.0f}},
    .skillThrust = 10.0f,
    .skillDrag = -10.0f,
    .laneSpeed = 2.0f,
    .minLookAhead = 20.0f,
    .maxLookAhead = 40.0f,
};

constexpr RacerAITuning kHard{
    .goals = {{50.0f, 30.0f}, {40.0f, 20.0f}, {10.0f, -10.0f}, {1.0f, -1.0f}},
    .skillThrust = 40.0f,
    .skillDrag = -10.0f,
    .laneSpeed = 2.0f,
    .minLookAhead = 20.0f,
    .maxLookAhead = 40.0f,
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

}  // namespace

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
