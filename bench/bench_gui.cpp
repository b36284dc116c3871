// What the immediate-mode GUI costs a frame with a panel like the debug overlay's (a table of ten rows,
// switches and buttons, written in the game's font), and how many allocations a frame makes once the
// first frames have grown its lists: every allocation of the program is counted.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/GuiContext.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Out of line, so the compiler pairs the program's new and delete rather than seeing malloc meet free.
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void Panel(fw::GuiContext& gui, int frame, bool& on, int& size) {
  using O = fw::GuiLayoutOption;
  const O name[] = {O::Width(86)}, number[] = {O::Width(48)};
  gui.BeginPanel({16, 620}, 470);
  gui.Box("Debug overlay");
  std::array<char, 64> line;
  for (int r = 0; r < 10; ++r) {
    const int n = std::snprintf(line.data(), line.size(), "Racer %d", r);
    gui.Label(std::string_view(line.data(), static_cast<size_t>(n)), name);
    for (int c = 0; c < 3; ++c) {
      gui.SameLine();
      const int k = std::snprintf(line.data(), line.size(), "%d", (r + c + frame) % 10 + 1);
      gui.Label(std::string_view(line.data(), static_cast<size_t>(k)), number);
    }
  }
  gui.Toggle("State log", on);
  static constexpr std::string_view kSizes[] = {"small", "normal", "large"};
  gui.Cycle("Text size", kSizes, size, false);
  benchmark::DoNotOptimize(gui.Button("Start the test server"));
  gui.SameLine();
  benchmark::DoNotOptimize(gui.Button("Start the test client"));
  gui.EndPanel();
}

void BM_OverlayPanelFrame(benchmark::State& state) {
  fw::GuiContext gui;
  gui.SetFont(fw::Font::Default());
  bool on = false;
  int size = 1;
  int frame = 0;
  auto one = [&] {
    fw::GuiInput in;
    in.pointer = {static_cast<float>(40 + frame % 400), 300};
    in.next = frame % 2 == 0;
    gui.BeginFrame(in, {1280, 720});
    Panel(gui, frame, on, size);
    gui.EndFrame();
    ++frame;
  };
  // The first frames bake the font's atlas and grow the lists.
  for (int i = 0; i < 4; ++i) one();
  const long before = gAllocations.load();
  for (auto _ : state) {
    one();
    benchmark::DoNotOptimize(gui.quads().data());
  }
  const long allocations = gAllocations.load() - before;
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["quads"] = static_cast<double>(gui.quads().size());
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_OverlayPanelFrame);

BENCHMARK_MAIN();
