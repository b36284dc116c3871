/*
 * Emits particles from a shape and moves, colours, sizes and retires them over time. Update and
 * Simulate both go through Step, which advances the clock, emits what the rate and the bursts owe,
 * then integrates every particle and erases the expired ones. Emission by rate runs on mEmitDebt,
 * a fractional count carried between steps, so low rates still come out right. Particles are
 * stored in the emitter's frame or the world's according to simulationSpace, and WorldPosition and
 * WorldVelocity hide the difference from readers. Random draws come from one seeded generator.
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

// Goes on stepping after Stop while particles remain, so those in flight live out their time.
void ParticleSystem::Update() {
  if (isPlaying() || !mParticles.empty()) Step(Time::deltaTime());
}

// Starts a new cycle only when not already playing; on a paused system it resumes with clock, debt
// and burst position intact.
void ParticleSystem::Play() {
  if (!mPlaying) {
    mTime = 0.0f;
    mEmitDebt = 0.0f;
    mNextBurst = 0;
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

// Advances by t seconds at once, first emptying and reseeding the system when restart is set, so
// equal settings replay the same particles.
void ParticleSystem::Simulate(float t, bool restart) {
  if (restart) {
    Clear();
    mRandom.seed(randomSeed);
    mPlaying = true;
    mEmitting = true;
    mTime = 0.0f;
    mEmitDebt = 0.0f;
    mNextBurst = 0;
  }
  // Steps no longer than a frame keep the motion the same as when played live.
  constexpr float kStep = 1.0f / 30.0f;
  if (t <= 0.0f) return;
  // The small slack stops rounding from adding a step: 0.1 s is 3 steps, not 4. A time of 0.05 s
  // becomes 2 steps of 0.025 s.
  int steps = std::max(1, static_cast<int>(std::ceil(t / kStep - 1e-4f)));
  float dt = t / steps;
  for (int i = 0; i < steps; ++i) Step(dt);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(mRandom); }

// A maximum not above the minimum means a fixed value, and then no random number is drawn.
float ParticleSystem::RandomBetween(float inMin, float inMax) {
  return inMax > inMin ? inMin + (inMax - inMin) * Random01() : inMin;
}

Vector3 ParticleSystem::WorldPosition(const Particle& inParticle) const {
  return simulationSpace == ParticleSpace::kLocal ? transform().TransformPoint(inParticle.position)
                                                  : inParticle.position;
}

Vector3 ParticleSystem::WorldVelocity(const Particle& inParticle) const {
  return simulationSpace == ParticleSpace::kLocal ? transform().TransformDirection(inParticle.velocity)
                                                  : inParticle.velocity;
}

// Keys must be in ascending order of life. Before the first key and after the last the end colours
// hold; between keys at 0.2 and 0.6, a life of 0.3 mixes in a quarter of the second.
Color ParticleSystem::ColorAt(float inLife) const {
  if (colorOverLife.empty()) return Color::Lerp(startColor, endColor, inLife);
  if (inLife <= colorOverLife.front().life) return colorOverLife.front().color;
  for (size_t i = 1; i < colorOverLife.size(); ++i) {
    const ParticleColorKey& a = colorOverLife[i - 1];
    const ParticleColorKey& b = colorOverLife[i];
    if (inLife <= b.life)
      return Color::Lerp(a.color, b.color, b.life > a.life ? (inLife - a.life) / (b.life - a.life) : 1.0f);
  }
  return colorOverLife.back().color;
}

// Looks up keys as ColorAt does. Without keys the factor runs straight from 1 to endSizeFactor:
// with 0.5, it is 0.75 at half life.
float ParticleSystem::SizeFactorAt(float inLife) const {
  if (sizeOverLife.empty()) return 1.0f + (endSizeFactor - 1.0f) * inLife;
  if (inLife <= sizeOverLife.front().life) return sizeOverLife.front().factor;
  for (size_t i = 1; i < sizeOverLife.size(); ++i) {
    const ParticleSizeKey& a = sizeOverLife[i - 1];
    const ParticleSizeKey& b = sizeOverLife[i];
    if (inLife <= b.life) {
      const float f = b.life > a.life ? (inLife - a.life) / (b.life - a.life) : 1.0f;
      return a.factor + (b.factor - a.factor) * f;
    }
  }
  return sizeOverLife.back().factor;
}

void ParticleSystem::EmitOne() {
  // A full system drops the new particle instead of replacing an old one.
  if (static_cast<int>(mParticles.size()) >= maxParticles) return;
  Vector3 localDirection;
  if (shape == ParticleShape::kSphere) {
    // Uniform over the sphere: height uniform in -1..1, then a turn about the axis.
    const float z = 2.0f * Random01() - 1.0f;
    const float turn = 6.2831853f * Random01();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    localDirection = Vector3(r * std::cos(turn), r * std::sin(turn), z);
  } else if (shape == ParticleShape::kRing) {
    const float turn = 6.2831853f * Random01();
    localDirection = Vector3(std::cos(turn), 0.0f, std::sin(turn));
  } else {
    // A direction within the cone: tilt off forward, then turn about it.
    const float tilt = coneAngle * std::sqrt(Random01());
    const float turn = 360.0f * Random01();
    const Quaternion local =
        Quaternion::AngleAxis(turn, Vector3::forward()) * Quaternion::AngleAxis(tilt, Vector3::right());
    localDirection = local * Vector3::forward();
  }
  // Start anywhere within the radius: a sphere flies outwards from where it starts, other shapes start
  // at a point of their own.
  Vector3 start;
  if (shapeRadius > 0.0f) {
    Vector3 across = localDirection;
    if (shape != ParticleShape::kSphere) {
      const float z = 2.0f * Random01() - 1.0f;
      const float turn = 6.2831853f * Random01();
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      across = Vector3(r * std::cos(turn), r * std::sin(turn), z);
    }
    // The cube root fills the ball evenly by volume: an eighth of it lies within half the radius,
    // and a draw of 0.125 gives just that half.
    start = across * (shapeRadius * std::cbrt(Random01()));
  }
  Particle p;
  // The floor keeps the division by lifetime in Step away from zero.
  p.lifetime = std::max(RandomBetween(startLifetime, startLifetimeMax), 1e-3f);
  const float speed = RandomBetween(startSpeed, startSpeedMax);
  p.startSize = RandomBetween(startSize, startSizeMax);
  p.size = p.startSize * SizeFactorAt(0.0f);
  p.color = ColorAt(0.0f);
  if (simulationSpace == ParticleSpace::kLocal) {
    p.position = start;
    p.velocity = localDirection * speed;
  } else {
    // World particles take the emitter's pose once, at birth, and do not follow it afterwards.
    const Vector3 direction = transform().rotation() * localDirection;
    p.position = transform().position() + transform().rotation() * start;
    p.velocity = direction * speed;
  }
  mParticles.push_back(p);
}

// Relies on bursts being sorted by time, because it stops at the first one not yet due. A long
// step may fire several.
void ParticleSystem::FireBursts() {
  while (mNextBurst < bursts.size() && bursts[mNextBurst].time <= mTime) Emit(bursts[mNextBurst++].count);
}

void ParticleSystem::Step(float dt) {
  if (mPaused || dt <= 0.0f) return;
  if (mPlaying && mEmitting) {
    mTime += dt;
    if (!loop && mTime >= duration) {
      // The last bit of the cycle still emits.
      mEmitDebt += emissionRate * (dt - (mTime - duration));
      mEmitting = false;
      FireBursts();
    } else {
      mEmitDebt += emissionRate * dt;
      FireBursts();
      if (loop && duration > 0.0f && mTime >= duration) {
        // Subtracting instead of zeroing keeps the overshoot, so the cycles do not drift. Bursts
        // due at the start of the new cycle fire on the next step.
        mTime -= duration;
        mNextBurst = 0;
      }
    }
    // Emits whole particles and keeps the fraction: at rate 10 and steps of 1/30 s, one comes out
    // about every third step. Debt is paid even when the system is full, so no backlog bursts out
    // later.
    while (mEmitDebt >= 1.0f) {
      EmitOne();
      mEmitDebt -= 1.0f;
    }
  }
  // Gravity pulls down in the world; a locally simulated system feels it in its own axes.
  Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
  if (simulationSpace == ParticleSpace::kLocal) gravity = transform().InverseTransformDirection(gravity);
  // Strong drag stops a particle at worst; unclamped, a drag * dt above 1 would reverse it.
  const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (Particle& p : mParticles) {
    p.age += dt;
    // Velocity is updated before position, so the move uses the new speed. Particles born in this
    // step are moved by the whole of it as well.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.color = ColorAt(life);
    p.size = p.startSize * SizeFactorAt(life);
  }
  std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
  // A cycle that does not loop ends once its last particle is gone, and the next Play then starts
  // from time zero.
  if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

}  // namespace fw
