/*
 * Emits particles in a cone and moves them in world space. Update and Simulate both advance
 * through Step, which emits first, then moves and ages every particle, then removes the dead.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace fw {

void ParticleSystem::Awake() {
  mRandom.seed(randomSeed);
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  // Particles left after a Stop without clearing still move and age until they die.
  if (isPlaying() || !mParticles.empty()) Step(Time::deltaTime());
}

void ParticleSystem::Play() {
  if (!mPlaying) {
    mTime = 0.0f;
    mEmitDebt = 0.0f;
  }
  mPlaying = true;
  mPaused = false;
  mEmitting = true;
}

void ParticleSystem::Stop(bool clear) {
  mEmitting = false;
  mPlaying = false;
  mPaused = false;
  if (clear) Clear();
}

void ParticleSystem::Simulate(float t, bool restart) {
  if (restart) {
    Clear();
    // Reseeding makes each restart draw the same random sequence.
    mRandom.seed(randomSeed);
    mPlaying = true;
    mEmitting = true;
    mTime = 0.0f;
    mEmitDebt = 0.0f;
  }
  // Steps no longer than a frame keep the motion the same as when played live.
  constexpr float kStep = 1.0f / 30.0f;
  if (t <= 0.0f) return;
  // The small subtraction keeps rounding from adding a step: 0.1 s takes 3 steps, and 0.05 s takes
  // 2 of 0.025 s.
  int steps = std::max(1, static_cast<int>(std::ceil(t / kStep - 1e-4f)));
  float dt = t / steps;
  for (int i = 0; i < steps; ++i) Step(dt);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(mRandom); }

void ParticleSystem::EmitOne() {
  if (static_cast<int>(mParticles.size()) >= maxParticles) return;
  // A direction within the cone: tilt off forward, then turn about it.
  float tilt = coneAngle * std::sqrt(Random01());
  float turn = 360.0f * Random01();
  Quaternion local = Quaternion::AngleAxis(turn, Vector3::forward()) * Quaternion::AngleAxis(tilt, Vector3::right());
  Vector3 direction = transform().rotation() * (local * Vector3::forward());
  Particle p;
  p.position = transform().position();
  p.velocity = direction * startSpeed;
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  mParticles.push_back(p);
}

void ParticleSystem::Step(float dt) {
  if (mPaused || dt <= 0.0f) return;
  if (mPlaying && mEmitting) {
    mTime += dt;
    if (!loop && mTime >= duration) {
      // The last bit of the cycle still emits.
      mEmitDebt += emissionRate * (dt - (mTime - duration));
      mEmitting = false;
    } else {
      mEmitDebt += emissionRate * dt;
    }
    // Fractions carry over: a rate of 10 at 1/30 s adds a third a step, about one particle every
    // three steps. Debt is spent even when maxParticles blocks the emission, so no burst follows
    // once room frees up.
    while (mEmitDebt >= 1.0f) {
      EmitOne();
      mEmitDebt -= 1.0f;
    }
  }
  const Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
  for (Particle& p : mParticles) {
    p.age += dt;
    // Velocity changes before position, so the move already includes this step's gravity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.color = Color::Lerp(startColor, endColor, life);
    p.size = startSize * (1.0f + (endSizeFactor - 1.0f) * life);
  }
  std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
  // A one-shot system counts as playing until its last particle is gone.
  if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

}  // namespace fw
