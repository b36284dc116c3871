#pragma once
#include <cstdint>

namespace fw {

// Frame and physics timing, set by the main loop. Inside a physics step deltaTime is the fixed step.
class Time {
 public:
  static float deltaTime() { return sDeltaTime; }
  static float fixedDeltaTime() { return sFixedDeltaTime; }
  static float time() { return static_cast<float>(sTime); }
  static double timeAsDouble() { return sTime; }
  static float fixedTime() { return static_cast<float>(sFixedTime); }
  static double fixedTimeAsDouble() { return sFixedTime; }
  static int64_t frameCount() { return sFrameCount; }
  static bool inFixedTimeStep() { return sInFixedStep; }
  // Game time runs at this rate of real time; 0 stops physics, timed waits and game time (a pause),
  // while frames, input and UI go on.
  static float timeScale() { return sTimeScale; }
  static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
  // Real frame time and its sum, which run on through a pause.
  static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
  static double unscaledTime() { return sUnscaledTime; }

 private:
  friend class GameLoop;
  friend class TimeControl;
  static inline float sDeltaTime = 0.0f;
  static inline float sFixedDeltaTime = 0.02f;
  static inline double sTime = 0.0;
  static inline double sFixedTime = 0.0;
  static inline int64_t sFrameCount = 0;
  static inline bool sInFixedStep = false;
  static inline float sTimeScale = 1.0f;
  static inline float sUnscaledDeltaTime = 0.0f;
  static inline double sUnscaledTime = 0.0;
};

// For the loop and for tests that drive time by hand.
class TimeControl {
 public:
  static void Reset() {
    Time::sDeltaTime = 0.0f;
    Time::sTime = 0.0;
    Time::sFixedTime = 0.0;
    Time::sFrameCount = 0;
    Time::sInFixedStep = false;
    Time::sTimeScale = 1.0f;
    Time::sUnscaledDeltaTime = 0.0f;
    Time::sUnscaledTime = 0.0;
  }
  static void SetDeltaTime(float dt) { Time::sDeltaTime = dt; }
  // Puts the clocks where a recorded run had them (a replayed race begins at the game time it began).
  static void SetClocks(double time, double fixedTime, double unscaledTime, int64_t frameCount) {
    Time::sTime = time;
    Time::sFixedTime = fixedTime;
    Time::sUnscaledTime = unscaledTime;
    Time::sFrameCount = frameCount;
  }
};

}  // namespace fw
