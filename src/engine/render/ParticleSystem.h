#pragma once
// Simple particles: emitted from the object's position in a cone around its forward direction, moving
// under gravity, fading and shrinking over their life, drawn as camera-facing squares. Draws from its
// own seeded generator, never from the game's random source, so effects cannot change a race.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color = Color::white();
};

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;  // one emission cycle, seconds
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);  // colour at the end of a particle's life
  float endSizeFactor = 1.0f;          // size at the end of life, as a share of the start
  float gravityModifier = 0.0f;        // times 9.81 down
  float emissionRate = 10.0f;          // particles a second while emitting
  float coneAngle = 25.0f;             // degrees off forward
  int maxParticles = 1000;
  uint32_t randomSeed = 1;

  void Awake() override;
  void Update() override;

  void Play();
  // Stops emitting; live particles run out their life unless cleared.
  void Stop(bool clear = false);
  void Pause() { mPaused = true; }
  void Clear() { mParticles.clear(); }
  // Runs the system ahead by t seconds at once (restart: from the beginning, empty).
  void Simulate(float t, bool restart = true);
  // Emits count particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return mPlaying && !mPaused; }
  bool isEmitting() const { return mPlaying && !mPaused && mEmitting; }
  int particleCount() const { return static_cast<int>(mParticles.size()); }
  const std::vector<Particle>& particles() const { return mParticles; }
  float time() const { return mTime; }

 private:
  void Step(float dt);
  void EmitOne();
  float Random01();

  std::vector<Particle> mParticles;
  std::mt19937 mRandom;
  bool mPlaying = false, mPaused = false, mEmitting = false;
  float mTime = 0.0f;
  float mEmitDebt = 0.0f;
};

}  // namespace fw
