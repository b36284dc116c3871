#pragma once
// Particles: emitted at a rate and in timed bursts from a cone around the object's forward, a sphere or a
// flat ring, moving under gravity, changing size and colour over their life, drawn as soft round sprites
// (additive for glows, alpha-blended and sorted for smoke). Draws from its own seeded generator, never
// from the game's random source, so effects cannot change a race.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {

struct Particle {
  Vector3 position;  // world space, or the system's own space when it simulates locally
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  float startSize = 0.1f;
  Color color = Color::white();
};

enum class ParticleBlend { kAlpha, kAdditive };
// Cone: around the object's forward; sphere: every way; ring: outwards in the object's own ground plane.
enum class ParticleShape { kCone, kSphere, kRing };
enum class ParticleSpace { kWorld, kLocal };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

// A value over a particle's life: keys at life 0..1, linear in between.
struct ParticleColorKey {
  float life = 0.0f;
  Color color;
};
struct ParticleSizeKey {
  float life = 0.0f;
  float factor = 1.0f;  // share of the particle's start size
};

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;  // one emission cycle, seconds
  bool loop = true;
  bool playOnAwake = true;
  // Each particle draws its lifetime, speed and size between the value and its ...Max (when larger).
  float startLifetime = 1.0f;
  float startLifetimeMax = 0.0f;
  float startSpeed = 5.0f;
  float startSpeedMax = 0.0f;
  float startSize = 0.2f;
  float startSizeMax = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);  // colour at the end of a particle's life
  float endSizeFactor = 1.0f;          // size at the end of life, as a share of the start
  // When given, these replace the start-to-end blends above.
  std::vector<ParticleColorKey> colorOverLife;
  std::vector<ParticleSizeKey> sizeOverLife;
  float gravityModifier = 0.0f;  // times 9.81 down
  float drag = 0.0f;             // share of the velocity lost per second
  float emissionRate = 10.0f;    // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::kCone;
  float coneAngle = 25.0f;   // degrees off forward
  float shapeRadius = 0.0f;  // particles start anywhere within this distance of the object
  ParticleSpace simulationSpace = ParticleSpace::kWorld;
  ParticleBlend blend = ParticleBlend::kAlpha;
  // Additive only: the share of what is behind a particle it hides, so a glow still shows over bright snow
  // (0: pure light, 1: as solid as an alpha-blended one).
  float additiveOcclusion = 0.0f;
  float speedStretch = 0.0f;  // sprites stretched along their motion by speed x this (streaks)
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
  // Where a particle is in the world, whichever space it moves in.
  Vector3 WorldPosition(const Particle& inParticle) const;
  Vector3 WorldVelocity(const Particle& inParticle) const;

  // The colour and size share at a point of life (0..1), from the keys or the start-to-end blends.
  Color ColorAt(float inLife) const;
  float SizeFactorAt(float inLife) const;

 private:
  void Step(float dt);
  void EmitOne();
  void FireBursts();
  float Random01();
  float RandomBetween(float inMin, float inMax);

  std::vector<Particle> mParticles;
  std::mt19937 mRandom;
  bool mPlaying = false, mPaused = false, mEmitting = false;
  float mTime = 0.0f;
  float mEmitDebt = 0.0f;
  size_t mNextBurst = 0;
};

}  // namespace fw
