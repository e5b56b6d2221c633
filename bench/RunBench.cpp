// The game scene during an autoplayed run, headless with the null renderer: time and heap
// allocations per frame once the run has settled (after the first 10 s of game time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Backend.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameBoot.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"

static void BM_RunFrameHeadless(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::temp_directory_path() / "zan_bench_run";
  fs::remove_all(pasta);
  eng::Log::SetEcho(false);
  eng::Engine::Get().Reset();
  eng::Time::Reset();
  eng::Input::Reset();
  eng::Random::InitState(3);
  eng::PlayerPrefs::Open(pasta);
  game::PlayerInfo::Descartar();
  auto backend = eng::CreateHeadlessBackend();
  backend->Init();
  game::GameOptions o;
  o.headless = true;
  o.autoplay = true;
  o.startRun = true;
  game::SetOptions(o);
  game::RegisterGame();
  eng::Engine::Get().LoadSceneNow("Jogo");

  constexpr double dt = 1.0 / 120.0;
  while (eng::Time::time < 10.0) eng::FrameLoop::Step(*backend, dt);

  // The first four blocks are fresh instances built during the first minute; from the fifth
  // placement on blocks are recycled, so frames after it show the run's steady state alone.
  uint64_t allocs = 0, frames = 0, allocsAnel = 0, framesAnel = 0;
  for (auto _ : state) {
    const game::GameManager* gm = game::GameManager::GetGameManager();
    const bool anel = gm && gm->blocosColocados >= 5;
    const uint64_t antes = bench::AllocationCount();
    eng::FrameLoop::Step(*backend, dt);
    const uint64_t n = bench::AllocationCount() - antes;
    allocs += n;
    ++frames;
    if (anel) {
      allocsAnel += n;
      ++framesAnel;
    }
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(frames ? double(allocs) / double(frames) : 0.0);
  state.counters["allocs_per_frame_recycling"] =
      benchmark::Counter(framesAnel ? double(allocsAnel) / double(framesAnel) : 0.0);
  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  state.counters["distance"] = ps ? ps->GetDistanciaPercorrida() : 0.0;
  state.counters["dead"] = ps && (ps->Morrendo() || ps->EstaMorto()) ? 1 : 0;

  eng::Engine::Get().Reset();
  backend->Shutdown();
  eng::PlayerPrefs::Close();
  game::PlayerInfo::Descartar();
  game::SetOptions({});
  fs::remove_all(pasta);
}
BENCHMARK(BM_RunFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(20000);
