// What the UI system costs a frame on a menu screen: pointers, the focus and its highlight, with a
// key stepping the focus every other frame.
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
  fw::TimeControl::Reset();
  fw::Input::Reset();
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  fw::InputSystem input;
  fw::UiSystem ui;
  // The input goes in ahead of the UI, which works from the pointers and keys of the same frame.
  loop.AddSubsystem(&input);
  loop.AddSubsystem(&ui);
  fw::GameObject* canvas = fw::GameObject::Create("Canvas");
  canvas->AddComponent<fw::Canvas>();
  canvas->AddComponent<fw::RectTransform>()->Stretch();
  const int buttons = static_cast<int>(state.range(0));
  for (int i = 0; i < buttons; ++i) {
    fw::GameObject* b = fw::GameObject::Create("Button", canvas);
    // Six buttons to a row, 140 apart from x = -350 to 350, with rows 70 apart from y = -300.
    // Button 7 is in column 1 of row 1, at (-210, -230).
    b->AddComponent<fw::RectTransform>()->Place(
        {0.5f, 0.5f}, {120, 60}, {static_cast<float>((i % 6) * 140 - 350), static_cast<float>((i / 6) * 70 - 300)});
    b->AddComponent<fw::Image>();
    b->AddComponent<fw::Button>();
  }
  bool down = false;
  for (auto _ : state) {
    // Tab goes down on one frame and up on the next, because a key that stayed down would give
    // only one fresh press.
    down = !down;
    if (down)
      fw::Input::scripted().Press(fw::kKeyTab);
    else
      fw::Input::scripted().Release(fw::kKeyTab);
    loop.Frame(1.0f / 30.0f);
    // No renderer is attached to this loop, so the quads are collected here to count their cost in
    // the frame.
    benchmark::DoNotOptimize(fw::UiSystem::CollectQuads().size());
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  world.DestroyAll();
  fw::World::SetCurrent(nullptr);
  // An odd number of iterations ends with Tab still down; the reset keeps that out of the next
  // run.
  fw::Input::Reset();
}
BENCHMARK(BM_MenuFrame)->Arg(12)->Arg(60);

}  // namespace

BENCHMARK_MAIN();
