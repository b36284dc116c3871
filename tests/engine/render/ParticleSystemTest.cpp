/*
 * Steps particle systems through fixed frames of a thirtieth of a second and checks counts, ages,
 * speeds and positions, then draws a few in a render scene and reads pixels. Systems play as soon
 * as they are added, so tests that need exact particles stop them first and call Emit, which works
 * while stopped. Drawn particles are given no speed and one colour from start to end, so neither
 * motion nor age shifts the expected pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // Create is not told which world to use, so the current one is set first.
    World::SetCurrent(&world);
    GameObject* go = GameObject::Create("Spray");
    system = go->AddComponent<ParticleSystem>();
  }
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
  }
  World world;
  // Built from world, so it must stay declared after it: members are initialised in declaration
  // order.
  GameLoop loop{world};
  ParticleSystem* system = nullptr;
};

TEST_F(Particles, PlayingEmitsAtTheRateAndParticlesDieOfAge) {
  system->emissionRate = 30;
  system->startLifetime = 0.5f;
  ASSERT_TRUE(system->isPlaying());  // plays on awake
  // At 30 a second a frame adds one particle. Nine frames last 0.3 s, less than the 0.5 s life, so
  // none has died yet.
  for (int i = 0; i < 9; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 9);
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  // 30 a second times 0.5 s is 15; the margin of one allows for a particle dying a frame early or
  // late.
  EXPECT_NEAR(system->particleCount(), 15, 1) << "half a second's worth alive";
  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  // Twenty frames are about 0.67 s, longer than the 0.5 s a particle born just before the stop has
  // left.
  for (int i = 0; i < 20; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 0) << "stopped: the last ones ran out their life";
}

TEST_F(Particles, EmitSimulateAndClear) {
  system->Stop(true);
  system->Emit(5);
  EXPECT_EQ(system->particleCount(), 5);
  system->maxParticles = 7;
  // Five alive and five asked for would make ten; the cap lets two more in.
  system->Emit(5);
  EXPECT_EQ(system->particleCount(), 7) << "capped";
  system->Clear();

  // Simulating ahead lands where playing live does, draw for draw.
  system->maxParticles = 1000;
  system->emissionRate = 20;
  system->gravityModifier = 1;
  system->Simulate(1.0f);
  std::vector<Particle> ahead = system->particles();
  // Simulating zero seconds starts over, so the thirty live frames cover the same first second
  // with the same random draws.
  system->Simulate(0.0f);
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  // An assert, not an expect, because the loop below indexes both lists by the same count.
  ASSERT_EQ(system->particleCount(), static_cast<int>(ahead.size()));
  for (size_t i = 0; i < ahead.size(); ++i) EXPECT_TRUE(ahead[i].position == system->particles()[i].position) << i;
  // Falling under gravity.
  EXPECT_LT(system->particles().front().velocity.y, -5.0f);
}

TEST_F(Particles, NonLoopingCycleEndsAndLeavesTheGameRandomAlone) {
  Random::InitState(42);
  float expected = Random::value();
  // Seeding again puts the generator back before the value just taken. The last line must then
  // draw that same value, which fails if the particles took any from the game's generator.
  Random::InitState(42);
  system->loop = false;
  system->duration = 0.5f;
  system->emissionRate = 10;
  system->startLifetime = 0.2f;
  // Emission ends at 0.5 s and the last particle dies by about 0.7 s; forty frames run to 1.33 s,
  // past both.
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
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->startColor = ps->endColor = Color(1, 0.5f, 0);
  ps->Emit(1);
  EXPECT_TRUE(Near(Frame()->GetPixel32(kWidth / 2, kHeight / 2), Color(1, 0.5f, 0)));
}

TEST_F(Particles, BurstsRangesAndValuesOverLife) {
  system->Stop(true);
  // No steady emission, so the counts below come from the bursts alone.
  system->emissionRate = 0;
  system->duration = 1.0f;
  system->bursts = {{0.0f, 5}, {0.5f, 3}};
  // Lives of five seconds or more outlast the 31 frames run here, so the counts only grow.
  system->startLifetime = 5.0f;
  system->startLifetimeMax = 6.0f;
  system->startSpeed = 2.0f;
  system->startSpeedMax = 4.0f;
  system->startSize = 0.1f;
  system->startSizeMax = 0.3f;
  system->Play();
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 5) << "the burst at the start";
  // Sixteen frames in all reach 0.53 s, past the burst of three at 0.5 s: 5 + 3 = 8.
  for (int i = 0; i < 15; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 8);
  // At 31 frames, 1.03 s, the one-second cycle has begun again and its opening burst adds five:
  // 13.
  for (int i = 0; i < 15; ++i) loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(system->particleCount(), 13) << "a looping cycle bursts again";
  float minSpeed = 10, maxSpeed = 0;
  for (const Particle& p : system->particles()) {
    EXPECT_GE(p.lifetime, 5.0f);
    EXPECT_LE(p.lifetime, 6.0f);
    EXPECT_GE(p.startSize, 0.1f);
    EXPECT_LE(p.startSize, 0.3f);
    minSpeed = std::min(minSpeed, p.velocity.magnitude());
    maxSpeed = std::max(maxSpeed, p.velocity.magnitude());
  }
  EXPECT_GE(minSpeed, 2.0f - 1e-4f);
  EXPECT_LE(maxSpeed, 4.0f + 1e-4f);
  EXPECT_GT(maxSpeed - minSpeed, 0.2f) << "drawn, not all alike";

  // Keys over life replace the start-to-end blends.
  system->colorOverLife = {{0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
  system->sizeOverLife = {{0.0f, 1.0f}, {1.0f, 3.0f}};
  // 0.25 is halfway between the red key at 0 and the green one at 0.5, so each gives half. The
  // size below is halfway from 1 to 3, which is 2.
  EXPECT_TRUE(system->ColorAt(0.25f) == Color(0.5f, 0.5f, 0, 1));
  EXPECT_TRUE(system->ColorAt(1.0f) == Color(0, 0, 1, 0));
  EXPECT_FLOAT_EQ(system->SizeFactorAt(0.5f), 2.0f);
}

TEST_F(Particles, ShapesAndLocalSpace) {
  system->Stop(true);
  system->startSpeed = 1.0f;
  system->shape = ParticleShape::kRing;
  system->Emit(50);
  for (const Particle& p : system->particles()) {
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-5f) << "flat";
    EXPECT_NEAR(p.velocity.magnitude(), 1.0f, 1e-4f);
  }
  system->Clear();
  system->shape = ParticleShape::kSphere;
  system->Emit(200);
  int behind = 0;
  // The comparison adds 0 or 1. Even spread would put about 100 of the 200 behind; the wide limits
  // leave room for chance.
  for (const Particle& p : system->particles()) behind += p.velocity.z < 0;
  EXPECT_GT(behind, 60) << "every way, not only forward";
  EXPECT_LT(behind, 140);

  // Moving locally: the particles go where the object goes.
  system->Clear();
  system->simulationSpace = ParticleSpace::kLocal;
  system->startSpeed = 0.0f;
  system->Emit(1);
  system->transform().SetPosition(Vector3(10, 0, 0));
  // No frame runs after the move: the world position is worked out from the object's transform
  // when asked for.
  EXPECT_TRUE(system->WorldPosition(system->particles()[0]) == Vector3(10, 0, 0));
}

TEST_F(RenderScene, ParticlesAreSoftRoundSprites) {
  AddCamera({0, 0, -5})->backgroundColor = Color::black();
  // Read from a real frame before the particle exists, to compare the clear corner with what is
  // actually drawn there.
  const Color32 background = Frame()->GetPixel32(kWidth / 2, kHeight / 2);
  GameObject* go = GameObject::Create("Puff");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->Stop(true);
  ps->startSpeed = 0;
  ps->startSize = 4;
  ps->startLifetime = 100;
  ps->startColor = ps->endColor = Color(1, 1, 1);
  ps->Emit(1);
  Texture2DPtr frame = Frame();
  // Bright in the middle, fading out before the rim: a square's corner shows nothing.
  const int half = kHeight / 2;
  const auto brightness = [&](int x, int y) { return int(frame->GetPixel32(x, y).g); };
  // The sprite's radius in pixels. Size 4 reaches 2 units from the centre; at distance 5 and a
  // half angle of 30 degrees, half the picture's height spans 5 * tan 30 = 2.89 units, so the
  // radius is about 0.69 of half the height.
  const int radius = static_cast<int>(half * 2.0f / (5.0f * std::tan(30.0f * 3.14159265f / 180.0f)));
  EXPECT_GT(brightness(kWidth / 2, half), 240);
  EXPECT_NEAR(brightness(kWidth / 2 + radius / 2, half), 255 * 0.5625f, 25) << "halfway out";
  // 0.7 of the radius along both axes is 0.99 of it from the centre: inside the square, but at the
  // very rim of the disc.
  EXPECT_TRUE(Near(frame->GetPixel32(kWidth / 2 + radius * 7 / 10, half + radius * 7 / 10), background.ToColor(), 6))
      << "the corner of the sprite's square is clear";
}

TEST_F(RenderScene, BlendedParticlesDrawFarToNearAdditiveOnesAddUp) {
  AddCamera({0, 0, -5})->backgroundColor = Color::black();
  // Puts one still particle at the given depth on the camera's axis, so all of them overlap at the
  // middle pixel. The camera looks along +z from -5, so a larger z is farther.
  auto sprite = [&](const char* name, float z, Color color, ParticleBlend blend) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({0, 0, z});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->startSpeed = 0;
    ps->startSize = 3;
    ps->startLifetime = 100;
    ps->blend = blend;
    ps->startColor = ps->endColor = color;
    ps->Emit(1);
    return ps;
  };
  // Made near first: drawn in making order the far one would cover it.
  sprite("Near", 0.0f, Color(1, 0, 0, 1), ParticleBlend::kAlpha);
  sprite("Far", 2.0f, Color(0, 0, 1, 1), ParticleBlend::kAlpha);
  Color32 c = Frame()->GetPixel32(kWidth / 2, kHeight / 2);
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.b, 15);

  // This takes the camera away along with the sprites, so a new one is added.
  world.DestroyAll();
  AddCamera({0, 0, -5})->backgroundColor = Color::black();
  sprite("A", 0.0f, Color(0.3f, 0.3f, 0.3f, 1), ParticleBlend::kAdditive);
  const int one = Frame()->GetPixel32(kWidth / 2, kHeight / 2).g;
  sprite("B", 1.0f, Color(0.3f, 0.3f, 0.3f, 1), ParticleBlend::kAdditive);
  const int two = Frame()->GetPixel32(kWidth / 2, kHeight / 2).g;
  // Comparing the two frames leaves just what B adds, 0.3 * 255 = 76.5, whatever A and the
  // background gave.
  EXPECT_NEAR(two - one, 0.3f * 255, 6) << one << " then " << two;

  // A glow that hides what is behind it still shows as itself over a bright background.
  world.DestroyAll();
  AddCamera({0, 0, -5})->backgroundColor = Color::white();
  // Plain adding over white would stay white; full occlusion takes the background out, leaving the
  // glow's own orange.
  sprite("Glow", 0.0f, Color(1, 0.4f, 0, 1), ParticleBlend::kAdditive)->additiveOcclusion = 1.0f;
  EXPECT_TRUE(Near(Frame()->GetPixel32(kWidth / 2, kHeight / 2), Color(1, 0.4f, 0)));
}

}  // namespace
}  // namespace fw::test
