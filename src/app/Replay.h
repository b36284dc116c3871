#pragma once
// A recorded race: what it needs to run again (the seed, the race's settings, the game's version, the
// random numbers' state when its track loaded) and the player's steering for every game frame of
// 1/30 s that the race ran (held frames, with the game paused, are not counted).
//
// The file is text, one field a line, and ends with a check of everything before it:
//
//   frostwake replay 1               the format; another number is refused
//   game frostwake 1.2.0             the build that recorded it; another build is refused, since
//                                    its physics may differ
//   seed 1
//   random 0a1b2c3d 4e5f6071 ...     the four words of the random numbers' state, hexadecimal
//   clock 0.3 0.3 0.3 9              game time, physics time, real time and frame count then: a
//                                    race from the hub began later than one from --race
//   track Oval
//   laps 5
//   gate 0                           1: a Gate Chase race
//   kind one-off                     one-off, season or tutorial
//   season-race -1                   the season race's index, -1 outside the season
//   difficulty normal
//   autopilot-skill 0.5              how well the autopilot drove, only when below 1 (a file without
//                                    it was driven at full skill or by a player)
//   tutorials 1 1                    whether the gate and lap race tutorials had been shown: a race
//                                    allowed a tutorial is one until its own has been
//   recorded 2027-01-03T00:29:33Z    when the race ended (UTC)
//   place 5                          the player's place, 0 when there is none (gates, left early)
//   seconds 17.133                   from "Go!!!" to the end, as the report counts it
//   finished 1                       0: the player left the race
//   start 40                         the frame in which the race was started (its panels closed);
//                                    -1: it started as its track loaded, with no panels to close
//   sync 12 0a1b2c3d 4e5f6071 ...    the random numbers' state after frame 12, where the recording
//                                    drew from them in ways a replay does not: closing the panels
//                                    before the start, and the frames a pause held (any number of these
//                                    lines, frames rising)
//   hold 300 45                      after frame 300 the game was paused for 45 frames, which a replay
//                                    holds too: a held frame still moves things on a little (any
//                                    number of these lines, frames rising)
//   steps 514                        the number of game frames below
//   0*20                             the steering of each frame, -1 to 1; "V*N" is V for N frames
//   0.100000001
//   p 1.25 3.5 -20 0 0.7071 0 0.7071 the player's place and rotation (x y z, then the rotation's x y z
//                                    w) at every kPoseEvery-th frame, from frame 0, among the frames'
//                                    lines: the path a ghost of the run rides
//   end 9f3a...                      FNV-1a (64 bits) of every byte before this line, hexadecimal
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/race/RaceToRun.h"

namespace frostwake {

struct Replay {
  static constexpr int kFormat = 1;
  static constexpr int kPoseEvery = 3;

  std::string game;  // VersionText() without its line feed
  unsigned seed = 1;
  std::array<uint32_t, 4> random{};
  struct Clock {
    double time = 0.0, fixedTime = 0.0, unscaledTime = 0.0;
    int64_t frame = 0;
  } clock;
  std::string track;
  int laps = 0;
  bool gate = false;
  std::string kind = "one-off";
  int seasonRace = -1;
  std::string difficulty = "normal";
  float autopilotSkill = 1.0f;  // the replayed report names it as the recorded one did
  bool gateTutorialShown = false, raceTutorialShown = false;
  std::string recorded;
  int place = 0;
  double seconds = 0.0;
  bool finished = false;
  int start = -1;
  struct Sync {
    int frame = 0;
    std::array<uint32_t, 4> random{};
  };
  std::vector<Sync> syncs;
  struct Hold {
    int after = 0;   // the frame after which the game was held
    int frames = 0;  // for how many frames
  };
  std::vector<Hold> holds;
  std::vector<float> steps;
  struct Pose {
    float p[3] = {0, 0, 0};
    float q[4] = {0, 0, 0, 1};
  };
  std::vector<Pose> poses;  // frames 0, kPoseEvery, 2 kPoseEvery ...

  std::string ToText() const;
  // False, with one line saying why in outWhy, for a file that is not a replay, is damaged, or was
  // recorded by another format or build than inGame.
  static bool Parse(const std::string& inText, const std::string& inGame, Replay& out, std::string& outWhy);
  static bool Read(const std::string& inPath, const std::string& inGame, Replay& out, std::string& outWhy);
  bool Write(const std::string& inPath, std::string& outWhy) const;
  // Better than other, a run of the same race: finished before not, then the quicker.
  bool IsBetterThan(const Replay& other) const;
  // "Oval, 5 laps" or "Cliff, Gate Chase": the race, for grouping a track's best.
  std::string RaceName() const;
  // The race to hand over to run it again.
  RaceToRun Race() const;
};

}  // namespace frostwake
