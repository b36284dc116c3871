// What making a music loop costs: the window's first frame with a new loop waits for it.
#include <benchmark/benchmark.h>

#include "content/MusicSynth.h"

namespace {

void BM_MakeMusic(benchmark::State& state, const char* inName) {
  for (auto _ : state) benchmark::DoNotOptimize(frostwake::MusicSynth::Make(inName));
  state.counters["seconds_of_music"] =
      static_cast<double>(frostwake::MusicSynth::LengthFrames(inName)) / frostwake::MusicSynth::kRate;
}
BENCHMARK_CAPTURE(BM_MakeMusic, Menu, frostwake::MusicSynth::kMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeMusic, Race, frostwake::MusicSynth::kRace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
