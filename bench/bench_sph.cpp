// One frame of the spray solver (7 sub-steps): the baking tool's 5,000 particles settling in its
// 10 x 10 container, and the live source's 500 once its emitter has filled it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/fx/sph/VoSphSimulation.h"
#include "game/fx/sph/VoSphSource.h"

namespace {

// A fingerprint of the settled state's bits (taken before timing, so it does not depend on how
// many frames were timed): a faster solver must leave it unchanged, or say why it moved.
double StateHash(const frostwake::VoSphParticle* inP, int inCount) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < inCount; ++i) {
    const float f[] = {inP[i].mX, inP[i].mY, inP[i].mU, inP[i].mV, inP[i].mDensity, inP[i].mNearDensity, inP[i].mP};
    for (float v : f) {
      uint32_t b;
      memcpy(&b, &v, 4);
      h = (h ^ b) * 16777619u;
    }
  }
  return h;
}

void BM_SphSimulationFrame5000(benchmark::State& state) {
  fw::World world;
  fw::World::SetCurrent(&world);
  auto* sim = fw::GameObject::Create("Sim")->AddComponent<frostwake::VoSphSimulation>();
  sim->Init();
  for (int i = 0; i < 10; ++i) sim->AddParticles();
  // A fluid that has fallen into a pool, not the first frame of a random cloud.
  for (int f = 0; f < static_cast<int>(state.range(0)); ++f) sim->Step();
  state.counters["hash"] = StateHash(sim->solver()->particles().data(), sim->particleCount());
  for (auto _ : state) sim->Step();
  state.counters["particles"] = sim->particleCount();
  double neighbours = 0, density = 0;
  for (int i = 0; i < sim->particleCount(); ++i) {
    neighbours += sim->solver()->neighboursOf(i).count;
    density += sim->solver()->particles()[i].mDensity;
  }
  state.counters["neighbours"] = neighbours / sim->particleCount();
  state.counters["density"] = density / sim->particleCount();
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
}
BENCHMARK(BM_SphSimulationFrame5000)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_SphSourceFrame500(benchmark::State& state) {
  fw::World world;
  fw::World::SetCurrent(&world);
  auto* source = fw::GameObject::Create("Source")->AddComponent<frostwake::VoSphSource>();
  source->Init(5, 5);
  for (int f = 0; f < 30; ++f) source->RunFrame();
  state.counters["hash"] = StateHash(source->particles(), source->mParticleCount);
  for (auto _ : state) source->RunFrame();
  state.counters["particles"] = source->mParticleCount;
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
}
BENCHMARK(BM_SphSourceFrame500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
