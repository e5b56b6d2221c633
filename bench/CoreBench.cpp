// Engine core: a frame over many components, and many routines waiting on time.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace eng;

namespace {
struct Ticker : Behaviour {
  float acc = 0;
  void Update() override { acc += Time::deltaTime; }
};
struct Idle : Behaviour {};

struct Waiter : Behaviour {
  int wakes = 0;
  Rotina Loop(float period) {
    while (true) {
      co_await Esperar(period);
      ++wakes;
    }
  }
};

double g_clock = 0;
void OneFrame() {
  Input::BeginFrame();
  g_clock += 1.0 / 120;
  Engine::Get().Frame(1.0 / 120, g_clock);
}

// Runs frames, reporting time per frame and heap allocations per steady-state frame.
void MeasureFrames(benchmark::State& state) {
  for (int i = 0; i < 30; ++i) OneFrame();  // warm-up: starts, list growth
  uint64_t allocs = 0, frames = 0;
  for (auto _ : state) {
    uint64_t before = bench::AllocationCount();
    OneFrame();
    allocs += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(frames ? double(allocs) / frames : 0);
}
}  // namespace

static void BM_FrameComponents(benchmark::State& state) {
  Log::SetEcho(false);
  Engine::Get().Reset();
  Time::Reset();
  // 10,000 active components over 1,000 objects, half of them with Update.
  for (int o = 0; o < 1000; ++o) {
    GameObject* g = GameObject::Create("o");
    for (int c = 0; c < 10; ++c) {
      if (c % 2 == 0)
        g->AddComponent<Ticker>();
      else
        g->AddComponent<Idle>();
    }
  }
  MeasureFrames(state);
  Engine::Get().Reset();
}
BENCHMARK(BM_FrameComponents)->Unit(benchmark::kMicrosecond);

static void BM_Routines(benchmark::State& state) {
  Log::SetEcho(false);
  Engine::Get().Reset();
  Time::Reset();
  Routines::Reserve(2000);
  for (int i = 0; i < 1000; ++i) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Loop(0.05f + 0.001f * (i % 50)));
  }
  MeasureFrames(state);
  Engine::Get().Reset();
}
BENCHMARK(BM_Routines)->Unit(benchmark::kMicrosecond);
