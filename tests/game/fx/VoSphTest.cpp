/*
 * Checks a two-dimensional particle fluid, from the solver's arithmetic up to playing baked
 * frames. Solver cases place particles by hand and compare the result with values worked out
 * separately. ComputeDensities has to run before Relax, because it fills the pressures and the
 * neighbour lists that Relax works from. Scene cases cover the source that emits particles, the
 * simulation that steps, saves and bakes them, and the player that reads the frames back, all
 * through files in a temporary asset folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/fx/sph/VoSphFiles.h"
#include "game/fx/sph/VoSphPlayer.h"
#include "game/fx/sph/VoSphSimulation.h"
#include "game/fx/sph/VoSphSolver.h"
#include "game/fx/sph/VoSphSource.h"
#include "game/persistence/VoFile.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// The mass comes before the speeds, so a moving particle has to name its mass. Density and
// pressures are not set here, as ComputeDensities works them out.
VoSphParticle At(float x, float y, float m = 0.1f, float u = 0, float v = 0) {
  VoSphParticle p;
  p.mX = x;
  p.mY = y;
  p.mU = u;
  p.mV = v;
  p.mM = m;
  return p;
}

// Overwrites the solver's first slots and then sets the count, so slots beyond it stay unused. The
// list must not be longer than the size the solver was made with.
void Fill(VoSphSolver& solver, const std::vector<VoSphParticle>& particles) {
  for (size_t i = 0; i < particles.size(); ++i) solver.particles()[i] = particles[i];
  solver.SetCount(static_cast<int>(particles.size()));
}

TEST(VoSphSolver, DensitiesAndPressuresOfAPairMatchTheKernels) {
  VoSphSolver solver(8);
  Fill(solver, {At(0, 0), At(0.15f, 0)});
  solver.ComputeDensities();
  // a = 1 - 0.15 / 0.3 = 0.5: density 0.1 * a^3 * kNorm, near density 0.1 * a^4 * kNearNorm.
  for (const VoSphParticle& p : {solver.particles()[0], solver.particles()[1]}) {
    EXPECT_NEAR(p.mDensity, 0.4420971f, 1e-6f);
    EXPECT_NEAR(p.mNearDensity, 0.3315728f, 1e-6f);
    EXPECT_NEAR(p.mP, -0.6206322f, 1e-6f);
    // The near pressure is a tenth of the near density. The ordinary pressure is negative because
    // the pair is below rest density, so it pulls the two together.
    EXPECT_NEAR(p.mNearP, 0.03315728f, 1e-7f);
  }
  EXPECT_EQ(solver.neighboursOf(0).count, 1);
  EXPECT_EQ(solver.neighboursOf(0).particles[0], 1);
  EXPECT_NEAR(solver.neighboursOf(0).r[0], 0.15f, 1e-7f);
}

TEST(VoSphSolver, PairsOnTopOfEachOtherOrBeyondTheRadiusDoNotInteract) {
  VoSphSolver solver(8);
  // The first two share one point, and the third is 0.31 away, just past the radius of 0.3. A pair
  // at distance zero has no direction to move along, and the relaxation divides by the distance,
  // so it must not be listed.
  Fill(solver, {At(1, 1), At(1, 1), At(1.31f, 1)});
  solver.ComputeDensities();
  for (int i = 0; i < 3; ++i) {
    // A density of exactly zero also shows that a particle does not count itself.
    EXPECT_EQ(solver.particles()[i].mDensity, 0.0f) << i;
    EXPECT_EQ(solver.neighboursOf(i).count, 0) << i;
  }
}

struct RelaxCase {
  const char* name;
  float massB;
  float speedA;
  float expectedX;  // particle 0 after one relaxation, by hand
};

TEST(VoSphSolver, RelaxationMovesByPressureTensionAndViscosity) {
  // Pressure (below rest density, so it pulls) 1.1944927e-3, surface tension 5.305165e-4, the
  // viscosity of a closing speed of 1 -1.2755102e-6. Different masses feel no surface tension;
  // the heavier neighbour's own pressure changes the pull.
  VoSphSolver probe(2);
  // The pull between unequal masses depends on both particles' pressures, so this extra solver
  // works them out for the same pair as the last case.
  Fill(probe, {At(0, 0), At(0.15f, 0, 0.2f)});
  probe.ComputeDensities();
  const float a = 0.5f, kDt2 = VoSph::kDt2;
  const VoSphParticle& p0 = probe.particles()[0];
  const VoSphParticle& p1 = probe.particles()[1];
  // The pair lies along x, so the direction is 1 and the move is the pressure term over particle
  // 0's own mass, 0.1. The pressures are negative, so the leading minus makes this a move towards
  // the neighbour.
  const float heavyPull =
      -(kDt2 * 0.5f *
        (a * a * (p0.mP + p1.mP) * VoSph::kNorm + a * a * a * (p0.mNearP + p1.mNearP) * VoSph::kNearNorm)) /
      0.1f;
  const RelaxCase cases[] = {
      {"equal masses at rest", 0.1f, 0.0f, 1.1944927e-3f + 5.305165e-4f},
      {"equal masses closing", 0.1f, 1.0f, 1.1944927e-3f + 5.305165e-4f - 1.2755102e-6f},
      {"different masses", 0.2f, 0.0f, heavyPull},
  };
  for (const RelaxCase& c : cases) {
    VoSphSolver solver(2);
    Fill(solver, {At(0, 0, 0.1f, c.speedA), At(0.15f, 0, c.massB)});
    solver.ComputeDensities();
    solver.Relax();
    // The tolerance is far below the viscosity term of about 1.3e-6, so leaving out even that
    // smallest part would fail.
    EXPECT_NEAR(solver.particles()[0].mX, c.expectedX, 2e-8f) << c.name;
    EXPECT_EQ(solver.particles()[0].mY, 0.0f) << c.name;
  }
}

TEST(VoSphSolver, AFullNeighbourListKeepsTheFirst64ButCountsEveryDensity) {
  VoSphSolver solver(80);
  std::vector<VoSphParticle> ps{At(0, 0)};
  // Seventy particles on a ring of radius 0.1 around particle 0. All are equally far from it and
  // well within 0.3, so each adds the same density.
  for (int k = 0; k < 70; ++k) {
    const float angle = 2.0f * VoSph::kPi * static_cast<float>(k) / 70.0f;
    ps.push_back(At(0.1f * std::cos(angle), 0.1f * std::sin(angle)));
  }
  Fill(solver, ps);
  solver.ComputeDensities();
  const VoSphNeighbours& list = solver.neighboursOf(0);
  // The whole array is copied next. With a shorter list that copy would take in unused slots, so
  // the test stops here unless the list is full.
  ASSERT_EQ(list.count, 64);
  std::vector<int> recorded(list.particles.begin(), list.particles.end());
  std::sort(recorded.begin(), recorded.end());
  // std::unique only finds equal values that stand side by side, hence the sort before it.
  // Reaching the end means that no neighbour was listed twice.
  EXPECT_EQ(std::unique(recorded.begin(), recorded.end()), recorded.end());
  EXPECT_GE(recorded.front(), 1);
  EXPECT_LE(recorded.back(), 70);
  const float a = 1.0f - 0.1f / 0.3f;
  // All 70 are summed here, not the 64 listed: a full list stops recording neighbours but not
  // adding density.
  EXPECT_NEAR(solver.particles()[0].mDensity, 70 * 0.1f * a * a * a * VoSph::kNorm, 1e-3f);
}

// Where particle i goes in one relaxation, worked out from its own neighbour list alone.
fw::Vector2 RelaxedByHand(const VoSphSolver& solver, int i) {
  const auto& ps = solver.particles();
  const VoSphParticle& pi = ps[i];
  const VoSphNeighbours list = solver.neighboursOf(i);
  float moveX = 0, moveY = 0;
  for (int n = 0; n < list.count; ++n) {
    const VoSphParticle& pj = ps[list.particles[n]];
    const float r = list.r[n], dx = pj.mX - pi.mX, dy = pj.mY - pi.mY;
    const float a = 1.0f - r / VoSph::kH;
    const float d = VoSph::kDt2 * 0.5f *
                    (a * a * (pi.mP + pj.mP) * VoSph::kNorm + a * a * a * (pi.mNearP + pj.mNearP) * VoSph::kNearNorm);
    // A move per unit of distance: it is already divided by r, so multiplying by dx and dy below
    // gives the vector. Dividing by the particle's own mass makes a heavy one move less.
    float along = -d / r / pi.mM;
    // Surface tension acts only between particles of exactly equal mass.
    if (pi.mM == pj.mM) along += VoSph::kSurfaceTension / pi.mM * pj.mM * a * a * VoSph::kNorm;
    // The speed at which the pair closes, positive when approaching. A speed of 1 straight at a
    // neighbour gives q = 1; a pair moving apart gives a negative q and feels no viscosity.
    const float q = ((pi.mU - pj.mU) * dx + (pi.mV - pj.mV) * dy) / r;
    if (q > 0)
      along -= a * VoSph::kDt * 0.5f * (VoSph::kLinearViscocity * q + VoSph::kQuadraticViscocity * q * q) * VoSph::kDt;
    moveX += dx * along;
    moveY += dy * along;
  }
  return {pi.mX + moveX, pi.mY + moveY};
}

TEST(VoSphSolver, RelaxationMovesEachParticleByItsListedNeighboursAlone) {
  // A loose cloud, and a crowd where most lists are full and the rest of a particle's neighbours
  // must not move it (though they still move each other). Mixed masses and speeds.
  struct Cloud {
    const char* name;
    float width, height;
    int count;
  };
  for (const Cloud& c : {Cloud{"loose", 4, 3, 300}, Cloud{"crowded", 0.6f, 0.4f, 300}}) {
    VoSphSolver solver(c.count);
    VoSphRandom random(3);
    std::vector<VoSphParticle> ps;
    // Every fourth particle is three times as heavy, so pairs with and without surface tension
    // both occur.
    for (int i = 0; i < c.count; ++i)
      ps.push_back(At(random.Range(0, c.width), random.Range(0, c.height), i % 4 ? 0.1f : 0.3f, random.Range(-2, 2),
                      random.Range(-2, 2)));
    Fill(solver, ps);
    solver.ComputeDensities();
    int full = 0;
    std::vector<fw::Vector2> expected;
    for (int i = 0; i < c.count; ++i) {
      // Worked out for all particles before Relax runs, because the helper reads the solver's
      // current positions and Relax changes them.
      expected.push_back(RelaxedByHand(solver, i));
      full += solver.neighboursOf(i).count == VoSph::kMaxNeighbourCount;
    }
    // Guards the setup itself: more than 150 of the 300 lists must be full in the crowded cloud
    // and no more than that in the loose one. Otherwise the two cases would not test different
    // things.
    EXPECT_EQ(full > c.count / 2, std::string(c.name) == "crowded") << c.name << " " << full;
    solver.Relax();
    for (int i = 0; i < c.count; ++i) {
      ASSERT_NEAR(solver.particles()[i].mX, expected[i].x, 2e-6f) << c.name << " " << i;
      ASSERT_NEAR(solver.particles()[i].mY, expected[i].y, 2e-6f) << c.name << " " << i;
    }
  }
}

TEST(VoSphSolver, TheGridFindsWhatComparingEveryPairFinds) {
  // Scattered particles, some far out, stepped a while: densities equal an all-pairs sum (up to
  // the order of adding), every particle has the same number of neighbours.
  VoSphSolver solver(400);
  VoSphRandom random(5);
  std::vector<VoSphParticle> ps;
  for (int i = 0; i < 390; ++i) ps.push_back(At(random.Range(0, 3), random.Range(0, 2)));
  // Ten strays, many at negative coordinates and far from the rest, so the search also has to cope
  // with distant and negative places.
  for (int i = 0; i < 10; ++i) ps.push_back(At(random.Range(-40, 40), random.Range(-40, 40)));
  Fill(solver, ps);
  for (int s = 0; s < 20; ++s) solver.SubStep({0, 0}, {3, 4});
  // The sub-steps moved the particles, so densities and lists are built again for the positions
  // compared below.
  solver.ComputeDensities();
  const auto& p = solver.particles();
  for (int i = 0; i < solver.count(); ++i) {
    float density = 0;
    int count = 0;
    for (int j = 0; j < solver.count(); ++j) {
      const float dx = p[j].mX - p[i].mX, dy = p[j].mY - p[i].mY, d2 = dx * dx + dy * dy;
      // The same limits as the solver's: a particle skips itself, pairs at practically one point,
      // and pairs farther apart than the radius.
      if (j == i || d2 < VoSph::kEpsilon2 || d2 > VoSph::kH * VoSph::kH) continue;
      const float a = 1.0f - std::sqrt(d2) / VoSph::kH;
      const float a3 = a * a * a;
      density += p[j].mM * a3 * VoSph::kNorm;
      ++count;
    }
    // Terms are added in another order than in the solver, so the allowed difference grows with
    // the density.
    ASSERT_NEAR(p[i].mDensity, density, 1e-5f * std::max(1.0f, density)) << i;
    ASSERT_EQ(solver.neighboursOf(i).count, std::min(count, 64)) << i;
  }
}

TEST(VoSphSolver, ParticlesOutsideThePushBackByVelocity) {
  VoSphSolver solver(4);
  Fill(solver, {At(11, 5, 0.1f, 3, 0), At(-1, -2, 0.1f, 0, 0), At(5, 5, 0.1f, 1, 1)});
  solver.ApplyBoundary({0, 0}, {10, 10});
  // The speed is replaced, not added to, by ten times the distance back to the bound: 1 beyond the
  // right side turns 3 into -10, and 2 below the bottom gives 20.
  EXPECT_FLOAT_EQ(solver.particles()[0].mU, -10.0f);
  EXPECT_FLOAT_EQ(solver.particles()[0].mX, 11.0f);  // moved by velocity only
  EXPECT_FLOAT_EQ(solver.particles()[1].mU, 10.0f);
  EXPECT_FLOAT_EQ(solver.particles()[1].mV, 20.0f);
  EXPECT_FLOAT_EQ(solver.particles()[2].mU, 1.0f);
}

class VoSphSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // The asset folder is a static setting, so the old one is kept here and put back in TearDown.
    previousAssets = VoFile::assetFolder();
    folder = std::filesystem::temp_directory_path() /
             ("vosph-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an interrupted earlier run may have left, so the case starts with an empty
    // folder. The test's name in the path keeps cases apart.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    VoFile::SetAssetFolder(folder.string());
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    VoFile::SetAssetFolder(previousAssets);
    std::filesystem::remove_all(folder);
  }
  template <class T>
  T* Make(const char* name) {
    // The object is created in the current world, so this works only after SetUp has set one.
    return fw::GameObject::Create(name)->AddComponent<T>();
  }

  fw::World world;
  fw::GameLoop loop{world};
  std::string previousAssets;
  std::filesystem::path folder;
};

TEST_F(VoSphSceneTest, TheBuiltInEmitterFillsTheSourceIn167SubSteps) {
  auto* source = Make<VoSphSource>("Spray");
  source->transform().SetPosition({2, 3, 0});
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(source->mParticleCount, 0);  // idle until Init
  source->Init(10, 10);
  source->RunFrame();
  // One frame runs seven sub-steps of three particles each, which makes 21.
  ASSERT_EQ(source->mParticleCount, 21);
  for (int frame = 1; frame < 23; ++frame) source->RunFrame();
  // 23 frames of 21. Of the 17 places left, five more sub-steps fill 15, which makes 166 sub-steps
  // and 498 particles.
  EXPECT_EQ(source->mParticleCount, 483);
  source->RunFrame();  // sub-step 167 adds the last two
  EXPECT_EQ(source->mParticleCount, 500);
  source->RunFrame();
  EXPECT_EQ(source->mParticleCount, 500);
}

TEST_F(VoSphSceneTest, EmittedParticlesStartOnALineAcrossTheDirection) {
  auto* source = Make<VoSphSource>("Spray");
  source->transform().SetPosition({2, 3, 0});
  source->Init(100, 100);
  // Emit is called directly, without a simulation step, so the particles are still exactly where
  // they were placed.
  source->Emit();
  ASSERT_EQ(source->mParticleCount, 3);
  // b = -0.1, 0, 0.1 along (-direction.y, direction.x) = (-1, 4), from the object's position.
  const float expectedX[3] = {2.1f, 2.0f, 1.9f}, expectedY[3] = {2.6f, 3.0f, 3.4f};
  const VoSphParticle* p = source->particles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(p[i].mX, expectedX[i], 1e-6f) << i;
    EXPECT_NEAR(p[i].mY, expectedY[i], 1e-6f) << i;
    // The speed is the direction (4, 1) times 5, varied by up to a tenth either way: 18 to 22
    // across and 4.5 to 5.5 up. The 1e-5 allows for float rounding.
    EXPECT_GE(p[i].mU, 4 * 5 * 0.9f - 1e-5f) << i;
    EXPECT_LE(p[i].mU, 4 * 5 * 1.1f + 1e-5f) << i;
    EXPECT_GE(p[i].mV, 1 * 5 * 0.9f - 1e-5f) << i;
    EXPECT_LE(p[i].mV, 1 * 5 * 1.1f + 1e-5f) << i;
    EXPECT_EQ(p[i].mM, 1.0f) << i;
  }
  // A line narrower than the spacing emits one particle at its middle.
  source->emitters.size = 0.05f;
  source->Emit();
  ASSERT_EQ(source->mParticleCount, 4);
  EXPECT_NEAR(p[3].mX, 2.0f, 1e-6f);
}

TEST_F(VoSphSceneTest, AnEmitterWithADelayWaitsItOut) {
  auto* source = Make<VoSphSource>("Spray");
  source->Init(10, 10);
  source->emitters.delay = 0.1f;
  source->RunFrame();
  source->RunFrame();
  EXPECT_EQ(source->mParticleCount, 0);
  // The count is not checked after this third frame. The case pins only that two frames are too
  // few and four are enough.
  source->RunFrame();
  source->RunFrame();
  EXPECT_GT(source->mParticleCount, 0);
}

TEST_F(VoSphSceneTest, ASavedStateReloadsToTheSameParticlesAndTheSameFuture) {
  auto* a = Make<VoSphSimulation>("A");
  a->mDir = "/Spray/Test/";
  a->mUpperRightBounds = {3, 3};
  a->Init();
  a->AddParticles();
  for (int f = 0; f < 5; ++f) a->Step();
  ASSERT_TRUE(a->SaveInitialState());
  // The directory starts with a slash but is still taken as relative to the asset folder.
  EXPECT_TRUE(std::filesystem::exists(folder / "Spray/Test/InitialState"));

  auto* b = Make<VoSphSimulation>("B");
  b->mDir = "/Spray/Test/";
  b->mUpperRightBounds = {3, 3};
  // Loading is enough to set up the second simulation: it gets no Init call and still ends with
  // all 500 particles.
  ASSERT_TRUE(b->LoadInitialState());
  ASSERT_EQ(b->particleCount(), 500);
  for (int i = 0; i < 500; ++i) {
    const VoSphParticle &pa = a->solver()->particles()[i], &pb = b->solver()->particles()[i];
    // The compare is exact, so the saved file has to keep every bit of each float.
    ASSERT_EQ(pa.mX, pb.mX);
    ASSERT_EQ(pa.mY, pb.mY);
    ASSERT_EQ(pa.mU, pb.mU);
    ASSERT_EQ(pa.mV, pb.mV);
    ASSERT_EQ(pa.mP, pb.mP);
    ASSERT_EQ(pa.mNearP, pb.mNearP);
    ASSERT_EQ(pa.mM, pb.mM);
  }
  a->Step();
  b->Step();
  // One more step on each side would bring out any state that matters to the motion but was not
  // saved.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(a->solver()->particles()[i].mX, b->solver()->particles()[i].mX);
}

TEST_F(VoSphSceneTest, BakedFramesPlayBackAsTheyWereAndLoop) {
  auto* sim = Make<VoSphSimulation>("Sim");
  sim->mDir = "/Spray/Test/";
  sim->Init();
  sim->AddParticles();
  std::vector<std::vector<VoSphParticle>> baked;
  for (int f = 0; f < 3; ++f) {
    sim->Step();
    ASSERT_TRUE(sim->BakeFrame());
    // A copy is needed because the solver goes on changing the same particles in the next step.
    baked.emplace_back(sim->solver()->particles().begin(), sim->solver()->particles().begin() + 500);
  }
  EXPECT_EQ(sim->mBakeCount, 3);
  // Frames are numbered from 0, so the third one is Bake2.
  EXPECT_TRUE(std::filesystem::exists(folder / "Spray/Test/Bake/Bake2"));

  auto* player = Make<VoSphPlayer>("Player");
  player->mDir = "/Spray/Test/Bake/";
  // Four steps over three frames: the last one has to show frame 0 again, as 3 % 3 is 0.
  for (int shown = 0; shown < 4; ++shown) {
    player->Step();
    const auto& frame = baked[shown % 3];
    ASSERT_EQ(player->mParticlePositions.size(), 500u);
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(player->mParticlePositions[i].x, frame[i].mX);
      ASSERT_EQ(player->mParticlePositions[i].y, frame[i].mY);
      ASSERT_EQ(player->mParticlePositions[i].z, 0.0f);
    }
  }
  EXPECT_EQ(player->mBakeIndex, 1);  // looped past the end to frame 0, then on
}

TEST_F(VoSphSceneTest, AShorterFrameShrinksThePositionsAndABrokenFolderStopsPlaying) {
  VoFile::SaveTextFile("B/", "Bake0", R"({"Count":"2", "0X":"1", "0Y":"2", "1X":"3", "1Y":"4"})", true);
  VoFile::SaveTextFile("B/", "Bake1", R"({"Count":"1", "0X":"5", "0Y":"6.5"})", true);
  // The count promises two particles, but particle 0 has no Y, so the whole frame is refused and
  // no positions are shown.
  VoFile::SaveTextFile("C/", "Bake0", R"({"Count":"2", "0X":"1"})", true);
  auto* player = Make<VoSphPlayer>("Player");
  player->mDir = "/B/";
  player->mIsPlaying = true;
  player->Step();
  EXPECT_EQ(player->mParticlePositions.size(), 2u);
  player->Step();
  // The second frame holds one particle, so the position left from the first frame's second
  // particle has to go.
  ASSERT_EQ(player->mParticlePositions.size(), 1u);
  EXPECT_EQ(player->mParticlePositions[0].y, 6.5f);

  struct Broken {
    const char* dir;
    const char* log;
  };
  for (const Broken& b : {Broken{"/C/", "VoSphPlayer: C/Bake0: particle 0 has no valid position"},
                          Broken{"/Missing/", "VoSphPlayer: no baked frames in Missing/"}}) {
    // Cleared so that the message found below comes from this folder and not from the one before.
    fw::LogCapture::Clear();
    auto* broken = Make<VoSphPlayer>("Broken");
    broken->mDir = b.dir;
    broken->mIsPlaying = true;
    broken->Step();
    EXPECT_FALSE(broken->mIsPlaying) << b.dir;
    EXPECT_TRUE(broken->mParticlePositions.empty()) << b.dir;
    EXPECT_TRUE(fw::LogCapture::Contains(b.log)) << b.dir;
  }
}

TEST_F(VoSphSceneTest, PlaybackShowsTenFramesASecondAtAnyFrameRate) {
  VoFile::SaveTextFile("P/", "Bake0", R"({"Count":"1", "0X":"1", "0Y":"2"})", true);
  for (float frameTime : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    auto* player = Make<VoSphPlayer>("Player");
    player->mDir = "/P/";
    player->mIsPlaying = true;
    // Six seconds at each rate, which is 180, 360 or 864 loop frames. At ten shown frames a second
    // all three should come to about 60.
    const int frames = static_cast<int>(std::lround(6.0f / frameTime));
    for (int f = 0; f < frames; ++f) loop.Frame(frameTime);
    // One frame either way is allowed, as summed float times may fall just before or after a
    // change of frame.
    EXPECT_NEAR(player->framesShown(), 60, 1) << frameTime;
    // The player stays in the world during the next rate's loop, so it is stopped here.
    player->mIsPlaying = false;
  }
}

}  // namespace
}  // namespace frostwake
