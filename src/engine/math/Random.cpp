/*
 * Draws pseudo-random numbers from one process-wide state. NextUInt advances it, and the float,
 * integer and shape draws are built on that, so the order of calls decides what a caller receives.
 * Restoring a saved state replays the sequence from there.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace fw {
namespace {

constexpr Random::State kStartState = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x1234567u}};
Random::State gState = kStartState;

// k must stay within 1 to 31; a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::Reset() { gState = kStartState; }

void Random::InitState(uint32_t seed) {
  uint64_t s = seed;
  for (auto& word : gState.s) word = SplitMix(s);
  // An all-zero state would produce zeros forever.
  if ((gState.s[0] | gState.s[1] | gState.s[2] | gState.s[3]) == 0) gState.s[0] = 1;
}

uint32_t Random::NextUInt() {
  uint32_t* s = gState.s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

// The top 24 bits fit a float exactly; their maximum, 16777215, maps to 1.
float Random::value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales by the high half of the product: span 10 and draw 0x80000000 give 5.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root spreads points evenly by volume.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Random::State Random::GetState() { return gState; }
void Random::SetState(const State& state) { gState = state; }

}  // namespace fw
