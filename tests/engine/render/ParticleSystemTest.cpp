/*
 * Runs a particle system through frames of 1/30 s and checks how many particles live, where they
 * are and when playing ends. The Particles fixture gives each test a fresh engine state, world and
 * loop and needs no window. The last test uses the render scene instead, to see one particle on
 * the screen.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestScene.h"
#include "support/EngineState.h"

namespace fw::test {
namespace {

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
    GameObject* go = GameObject::Create("Spray");
    system = go->AddComponent<ParticleSystem>();
  }
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
  }
  World world;
  // Takes the world by reference, so it has to be declared after it.
  GameLoop loop{world};
  ParticleSystem* system = nullptr;
};

TEST_F(Particles, PlayingEmitsAtTheRateAndParticlesDieOfAge) {
  system->emissionRate = 30;
  system->startLifetime = 0.5f;
  ASSERT_TRUE(system->isPlaying());  // plays on awake
  // A rate of 30 gives one particle per frame. Nine frames last 0.3 s, less than the lifetime of
  // 0.5 s, so none has died yet.
  for (int i = 0; i < 9; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 9);
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  // 30 per second * 0.5 s = 15, give or take the one that is born or dies on the frame's edge.
  EXPECT_NEAR(system->particleCount(), 15, 1) << "half a second's worth alive";
  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  // 20 frames are about 0.67 s, longer than any particle still has to live.
  for (int i = 0; i < 20; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 0) << "stopped: the last ones ran out their life";
}

TEST_F(Particles, EmitSimulateAndClear) {
  system->Stop(true);
  system->Emit(5);
  EXPECT_EQ(system->particleCount(), 5);
  system->maxParticles = 7;
  system->Emit(5);
  // 5 + 5 would be 10, but the limit of 7 cuts the second burst to two.
  EXPECT_EQ(system->particleCount(), 7) << "capped";
  system->Clear();

  // Simulating ahead lands where playing live does, draw for draw.
  system->maxParticles = 1000;
  system->emissionRate = 20;
  system->gravityModifier = 1;
  system->Simulate(1.0f);
  std::vector<Particle> ahead = system->particles();
  // Goes back to the start of the effect, so that the 30 live frames cover the same second as the
  // simulation did.
  system->Simulate(0.0f);
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  ASSERT_EQ(system->particleCount(), static_cast<int>(ahead.size()));
  for (size_t i = 0; i < ahead.size(); ++i) EXPECT_TRUE(ahead[i].position == system->particles()[i].position) << i;
  // Falling under gravity.
  EXPECT_LT(system->particles().front().velocity.y, -5.0f);
}

TEST_F(Particles, NonLoopingCycleEndsAndLeavesTheGameRandomAlone) {
  Random::InitState(42);
  float expected = Random::value();
  // Seeded again after noting the first value. If the particles drew from the game's generator,
  // the next value would no longer be that one.
  Random::InitState(42);
  system->loop = false;
  system->duration = 0.5f;
  system->emissionRate = 10;
  system->startLifetime = 0.2f;
  // 40 frames are about 1.33 s, past the cycle of 0.5 s and the last particle's 0.2 s.
  for (int i = 0; i < 40; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(RenderScene, ParticlesAreDrawnFacingTheCamera) {
  AddCamera({0, 0, -5});
  GameObject* go = GameObject::Create("Puff");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->Stop(true);
  // Without speed the particle stays in the middle of the view, where the pixel is read.
  ps->startSpeed = 0;
  ps->startSize = 2;
  // Equal start and end colours make the result independent of the particle's age.
  ps->startColor = ps->endColor = Color(1, 0.5f, 0);
  ps->Emit(1);
  EXPECT_TRUE(Near(Frame()->GetPixel32(kWidth / 2, kHeight / 2), Color(1, 0.5f, 0)));
}

}  // namespace
}  // namespace fw::test
