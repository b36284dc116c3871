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

  // A sequence of its own, apart from the one source: what draws from it leaves every other draw of
  // the run as it was. The same seed gives the same sequence as the source given that seed.
  class Stream {
   public:
    explicit Stream(uint32_t seed = 0);
    uint32_t NextUInt();
    float value();                      // [0, 1], both ends included
    float Range(float min, float max);  // [min, max], both ends included
    int Range(int min, int max);        // [min, max); min when max <= min

   private:
    State mState;
  };
};

}  // namespace fw
