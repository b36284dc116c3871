#pragma once
#include <cstdint>

#include "engine/scene/EngineContext.h"

namespace fw {

struct TimeState {
  float deltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  double time = 0.0;
  double fixedTime = 0.0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  float timeScale = 1.0f;
  float unscaledDeltaTime = 0.0f;
  double unscaledTime = 0.0;
};

// Frame and physics timing, set by the main loop. Inside a physics step deltaTime is the fixed step.
class Time {
 public:
  static float deltaTime() { return S().deltaTime; }
  static float fixedDeltaTime() { return S().fixedDeltaTime; }
  static float time() { return static_cast<float>(S().time); }
  static double timeAsDouble() { return S().time; }
  static float fixedTime() { return static_cast<float>(S().fixedTime); }
  static double fixedTimeAsDouble() { return S().fixedTime; }
  static int64_t frameCount() { return S().frameCount; }
  static bool inFixedTimeStep() { return S().inFixedStep; }
  // Game time runs at this rate of real time; 0 stops physics, timed waits and game time (a pause),
  // while frames, input and UI go on.
  static float timeScale() { return S().timeScale; }
  static void SetTimeScale(float scale) { S().timeScale = scale < 0.0f ? 0.0f : scale; }
  // Real frame time and its sum, which run on through a pause.
  static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
  static double unscaledTime() { return S().unscaledTime; }

 private:
  friend class GameLoop;
  friend class TimeControl;
  static TimeState& S() { return EngineContext::Of(&EngineContext::time); }
};

// For the loop and for tests that drive time by hand.
class TimeControl {
 public:
  // Back to the start, but for the fixed step, which belongs to the loop's set-up.
  static void Reset() {
    const float fixedStep = Time::S().fixedDeltaTime;
    Time::S() = TimeState{};
    Time::S().fixedDeltaTime = fixedStep;
  }
  static void SetDeltaTime(float dt) { Time::S().deltaTime = dt; }
  // Puts the clocks where a recorded run had them (a replayed race begins at the game time it began).
  static void SetClocks(double time, double fixedTime, double unscaledTime, int64_t frameCount) {
    Time::S().time = time;
    Time::S().fixedTime = fixedTime;
    Time::S().unscaledTime = unscaledTime;
    Time::S().frameCount = frameCount;
  }
};

}  // namespace fw
