#pragma once
// The game's sounds, made in code from sines and noise under envelopes: mono, 16-bit quality, at a
// low rate that keeps them small. The same name always gives the same samples (the noise has its own
// seeded generator, so making sounds never moves the game's random numbers).
#include <string_view>
#include <vector>

namespace frostwake {

class SoundSynth {
 public:
  static constexpr int kRate = 22050;

  // lengthSamples samples of the named sound, peaking below full scale. Loops join seamlessly and
  // start and end at silence. An unknown name gives a soft blip, so nothing plays as a gap.
  static std::vector<float> Make(std::string_view name, int lengthSamples);
};

}  // namespace frostwake
