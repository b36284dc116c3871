#pragma once
// How hard the computer racers push: one table of tuning values per level. Normal holds the values the
// racers were built with and leaves them their own pace and no mistakes; Easy and Hard give each skill
// level a pace of its own, let the racers err, and size the Gate Chase.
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
  // How fast the paced lane slides across the line, in distance units per second, and how far out (a
  // share of the half-width) a racer ahead of its goal lets it drift.
  float laneSpeed;
  float laneReach;
  // How far ahead on the line a racer aims, at low and at high speed.
  float minLookAhead;
  float maxLookAhead;
  // A racer's own pace by skill level (high, med, low, follow): the share of its rocket's thrust it
  // rides on (its top speed), how far that share differs from race to race at most (its form on the
  // day), and how far, in distance units, its line strays from its lane.
  struct Pace {
    float thrustShare;
    float form;
    float wander;
  };
  Pace pace[4];
  // How far the whole field's pace differs from race to race at most, as a share: on some days every
  // racer is off its best (or above it) together, so a clean driver now and then beats them all.
  float fieldForm;
  // How often a racer errs (a late turn, a wide line, a wobble, a stuttering rocket), how much a
  // mistake costs (1: the plain one), and what share of mistakes end in a crash.
  struct Mistakes {
    float perMinute;
    float severity;
    float crashShare;
  };
  Mistakes mistakes;
  // Gate Chase: the gate opening's half-width and the carriers' share of the player's thrust.
  struct GateChase {
    float openingHalfWidth;
    float carrierShare;
  };
  GateChase gate;

  // True when the racers ride their own pace with no line wander and no mistakes: nothing to run.
  bool isPlain() const;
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
