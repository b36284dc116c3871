#pragma once
// Checks a track file as the game would race it: read by the track reader with its limits, built into a
// scratch world (the sweep and the smooth surface's grid), its lap measured along the reference lines.
#include <string>

namespace frostwake {

struct TrackCheck {
  // Racers' distances are floats: past 1,000 km they no longer tell 6 cm apart, so no race runs longer.
  static constexpr float kLongestRace = 1000000.0f;

  bool ok = false;
  float length = 0.0f;  // metres a lap, along the reference lines
  int pieces = 0;
  int maxLaps = 0;    // the most laps a race on it can run
  std::string fault;  // the first fault found, "PATH: what"; empty when ok

  // Reads and builds the file into the current world (which it leaves empty), logging nothing; the
  // laps a race may have are capped at inMaxLaps.
  static TrackCheck Run(const std::string& inPath, int inMaxLaps);
  // "track: PATH", then length, pieces, laps and fault, one a line.
  std::string Text(const std::string& inPath) const;
};

}  // namespace frostwake
