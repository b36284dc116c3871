#pragma once
// How hard the computer racers push: one table of tuning values per level. Normal holds the values the
// racers were built with; Easy and Hard change numbers only, never how the racers decide.
#include <optional>
#include <string>

namespace frostwake {

enum class Difficulty : int { kEasy = 0, kNormal = 1, kHard = 2 };

struct RacerAITuning {
  // The wanted lead over the player at the start and the finish, by skill level (high, med, low, follow).
  struct Goals {
    float start;
    float end;
  };
  Goals goals[4];
  // Thrust added at skill 1 and at skill -1 on top of the stage thrust.
  float skillThrust;
  float skillDrag;
  // How fast the paced lane slides across the line, in distance units per second.
  float laneSpeed;
  // How far ahead on the line a racer aims, at low and at high speed.
  float minLookAhead;
  float maxLookAhead;
};

class RacerAIDifficulty {
 public:
  // The level the next race's racers take their tuning from.
  static Difficulty current() { return sCurrent; }
  static void SetCurrent(Difficulty inLevel);
  static const RacerAITuning& Tuning(Difficulty inLevel);
  static const RacerAITuning& CurrentTuning() { return Tuning(sCurrent); }

  // "easy", "normal", "hard": the command line's and the report's names.
  static const char* Name(Difficulty inLevel);
  static std::optional<Difficulty> FromName(const std::string& inName);

 private:
  static Difficulty sCurrent;
};

}  // namespace frostwake
