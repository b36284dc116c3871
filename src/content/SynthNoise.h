#pragma once
// The noise of the sounds and the music made in code: xorshift32 seeded from the sound's name, so a
// name always gives the same samples and making a sound never moves the game's random numbers.
#include <cstdint>
#include <string_view>

namespace frostwake {

class SynthNoise {
 public:
  explicit SynthNoise(std::string_view inSeedText) {
    uint32_t h = 2166136261u;  // FNV-1a of the name
    for (char c : inSeedText) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    mState = h ? h : 0x9e3779b9u;
  }
  // Uniform in [-1, 1].
  float Next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return static_cast<float>(mState) / 2147483647.5f - 1.0f;
  }

 private:
  uint32_t mState;
};

}  // namespace frostwake
