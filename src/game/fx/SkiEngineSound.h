#pragma once
// How a racer's engine sounds at a speed: the loop runs faster and louder as the racer speeds up,
// so the player hears the rocket working and hears others pass.
namespace frostwake {

class SkiEngineSound {
 public:
  // Racers go about 150..300 a second flat out; at rest the engine idles.
  static constexpr float kTopSpeed = 300.0f;
  static constexpr float kIdlePitch = 0.8f;
  static constexpr float kTopPitch = 1.7f;
  static constexpr float kIdleVolume = 0.55f;  // of the source's own volume

  // Clamped to idle..top; a speed that is not a number counts as at rest.
  static float Pitch(float inSpeed);
  // A factor on the engine source's own volume.
  static float Volume(float inSpeed);
};

}  // namespace frostwake
