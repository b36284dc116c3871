// Frames per second of the bare main loop: 1,000 objects, each with a component that updates.
#include <benchmark/benchmark.h>

#include "engine/scene/Component.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

class Spinner : public fw::Component {
 public:
  // At the 1/30 s frames the benchmark runs, each object turns 90 / 30 = 3 per frame.
  void Update() override { angle += 90.0f * fw::Time::deltaTime(); }
  float angle = 0.0f;
};

void BM_EmptyMainLoop(benchmark::State& state) {
  fw::TimeControl::Reset();
  fw::World world;
  // Objects are created without naming a world, so the current one has to be set before the loop
  // below fills it.
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  for (int i = 0; i < state.range(0); ++i) fw::GameObject::Create("Object")->AddComponent<Spinner>();
  for (auto _ : state) loop.Frame(1.0f / 30.0f);
  // One iteration is one frame, so kIsRate, which divides the count by the measured time, gives
  // frames per second.
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  fw::World::SetCurrent(nullptr);
}
BENCHMARK(BM_EmptyMainLoop)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
