/*
 * Draws numbers from a shared state, gState, or from a Stream's own state, through the same
 * Seeded, Next, UnitFloat and IntIn. Each raw draw advances its state once, so an added or dropped
 * draw shifts all later results from that state.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace fw {
namespace {

constexpr Random::State kStartState = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x1234567u}};
Random::State gState = kStartState;

// k must lie in 1..31, as a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

Random::State Seeded(uint32_t seed) {
  Random::State state;
  uint64_t s = seed;
  for (auto& word : state.s) word = SplitMix(s);
  // An all-zero state would stay zero under Next's shifts and XORs forever.
  if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) state.s[0] = 1;
  return state;
}

uint32_t Next(Random::State& state) {
  uint32_t* s = state.s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] changes. The XORs below build on words already updated, so their order is
  // part of the sequence.
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

// The top 24 bits fit a float exactly, and dividing by the largest such value lets the result
// reach 1.
float UnitFloat(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f); }

int IntIn(uint32_t bits, int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales by the high half of a 64-bit product, which stays below span: with min 0 and max 10,
  // bits 0x80000000 give 5.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(bits) * span) >> 32));
}

}  // namespace

void Random::Reset() { gState = kStartState; }

void Random::InitState(uint32_t seed) { gState = Seeded(seed); }

uint32_t Random::NextUInt() { return Next(gState); }

float Random::value() { return UnitFloat(NextUInt()); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

// An empty range consumes no draw, unlike the float version, which draws even when both ends are
// equal.
int Random::Range(int min, int max) { return max <= min ? min : IntIn(NextUInt(), min, max); }

Random::Stream::Stream(uint32_t seed) : mState(Seeded(seed)) {}

uint32_t Random::Stream::NextUInt() { return Next(mState); }

float Random::Stream::value() { return UnitFloat(NextUInt()); }

float Random::Stream::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Stream::Range(int min, int max) { return max <= min ? min : IntIn(NextUInt(), min, max); }

Vector3 Random::onUnitSphere() {
  // Equal slices of height cover equal areas of a sphere, so a uniform z spreads points evenly.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius; the cube root keeps points from crowding the centre.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2.0f * Mathf::PI);
  // Area grows with the square of the radius, hence the square root.
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Random::State Random::GetState() { return gState; }
void Random::SetState(const State& state) { gState = state; }

}  // namespace fw
