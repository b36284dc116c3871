#pragma once
// The game's music, made in code: short stereo loops of bass, pads, arpeggios and light drums. Every
// note ends inside its loop, so a loop starts from silence and runs round into itself without a seam.
// The drums' noise has its own seeded generator: making music never moves the game's random numbers.
#include <string_view>
#include <vector>

namespace frostwake {

class MusicSynth {
 public:
  static constexpr int kRate = 22050;
  static constexpr int kChannels = 2;

  // The loops there are: calm for the menus, driving for the races.
  static constexpr const char* kMenu = "Menu";
  static constexpr const char* kRace = "Race";

  // Frames in one turn of the named loop; 0 for a name that is no loop.
  static int LengthFrames(std::string_view name);
  // The named loop, interleaved left and right, peaking below full scale; empty for an unknown name.
  static std::vector<float> Make(std::string_view name);
};

}  // namespace frostwake
