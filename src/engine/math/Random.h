#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fw {

// The engine's one seeded random source (xoshiro128**). Float draws include both ends; integer
// draws exclude the upper end. The same seed gives the same sequence on every machine.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Back to the state a fresh process starts with.
  static void Reset();
  static uint32_t NextUInt();
  static float value();                      // [0, 1], both ends included
  static float Range(float min, float max);  // [min, max], both ends included
  static int Range(int min, int max);        // [min, max); min when max <= min
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();

  struct State {
    uint32_t s[4];
  };
  static State GetState();
  static void SetState(const State& state);
};

}  // namespace fw
