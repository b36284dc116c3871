/*
 * Fills a fluid solver with particles from one emitter and advances it a fixed number of sub-steps
 * per frame. Init has to run first: it creates the solver that Emit writes into, and until then
 * Update does nothing. RunFrame takes the container from the object's present position, then
 * alternates emission and solving, with mParticleCount marking both the next free slot and the
 * number the solver works on.
 */
#include "game/fx/sph/VoSphSource.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace frostwake {
using fw::Vector2;
using fw::Vector3;

VoSphSource::VoSphSource() : emitters(BuiltInEmitter()) {}

VoSphSource::Emitter VoSphSource::BuiltInEmitter() {
  Emitter e;
  e.material.colour = {0.6f, 0.7f, 0.9f, 1.0f};
  e.material.mass = 1.0f;
  e.material.scale = 0.08f;
  e.material.bias = 0.9f;
  e.position = {0, 0};
  e.direction = {4, 1};
  e.size = 0.2f;
  e.speed = 5.0f;
  e.delay = 0.0f;
  return e;
}

void VoSphSource::Init(float inSimulationWidth, float inSimulationHeight) {
  mSimulationWidth = inSimulationWidth;
  mSimulationHeight = inSimulationHeight;
  // A repeated Init replaces the solver, so the count goes back to zero with it and the random
  // sequence restarts from mSeed.
  mSolver = std::make_unique<VoSphSolver>(kParticleCount);
  mParticleCount = 0;
  mRandom.Seed(mSeed);
  mIsInitialized = true;
  SetEnabled(true);
}

const VoSphParticle* VoSphSource::particles() const { return mSolver ? mSolver->particles().data() : nullptr; }

void VoSphSource::Update() {
  if (mIsInitialized) RunFrame();
}

void VoSphSource::RunFrame() {
  if (!mSolver) return;
  const Vector3 centre = gameObject() ? transform().position() : Vector3{};
  const Vector2 lower{centre.x - mSimulationWidth * 0.5f, centre.y - mSimulationHeight * 0.5f};
  const Vector2 upper{centre.x + mSimulationWidth * 0.5f, centre.y + mSimulationHeight * 0.5f};
  for (int s = 0; s < VoSph::kSubSteps; ++s) {
    Emit();
    mSolver->SubStep(lower, upper);
  }
}

void VoSphSource::Emit() {
  Emitter& e = emitters;
  if (mParticleCount >= kParticleCount || e.count >= kParticleCount) return;
  // The relaxation divides by the mass.
  if (!(e.material.mass > 0.0f)) return;
  if (e.delay > 0.0f) {
    // A delay that never ran out would keep the emitter shut for good.
    e.delay -= VoSph::kDt;
    return;
  }
  const Vector3 centre = gameObject() ? transform().position() : Vector3{};
  // With size 0.2 and spacing 0.1, n is 2 and the loop places three particles, at b = -0.1, 0 and
  // 0.1.
  const int n = static_cast<int>(std::floor(e.size / kEmitSpacing));
  for (int i = 0; i <= n && mParticleCount < kParticleCount; ++i) {
    // A line narrower than the spacing is a single particle at its middle (no division by zero).
    const float b = n > 0 ? e.size * (static_cast<float>(i) / static_cast<float>(n) - 0.5f) : 0.0f;
    VoSphParticle& p = mSolver->particles()[mParticleCount];
    p = VoSphParticle{};
    // The offset runs along (-direction.y, direction.x), at right angles to the flight.
    p.mX = centre.x + e.position.x - e.direction.y * b;
    p.mY = centre.y + e.position.y + e.direction.x * b;
    // The two axes draw separate factors, so heading varies as well as speed.
    p.mU = e.direction.x * e.speed * mRandom.Range(0.9f, 1.1f);
    p.mV = e.direction.y * e.speed * mRandom.Range(0.9f, 1.1f);
    p.mM = e.material.mass;
    ++mParticleCount;
    mSolver->SetCount(mParticleCount);
  }
}

}  // namespace frostwake
