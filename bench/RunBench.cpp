// The game scene during an autoplayed run, headless with the null renderer: time and heap
// allocations per frame once the run has settled (after the first 10 s of game time).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Transporte.h"
#include "game/run/EfeitosDeColeta.h"
#include "game/run/GameManager.h"
#include "game/run/Ima.h"

// `transporte`: the code of the profile's default ride ("" runs on foot and takes ride boxes).
static void RodarPartida(benchmark::State& state, const char* transporte) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::temp_directory_path() / "zan_bench_run";
  fs::remove_all(pasta);
  eng::Log::SetEcho(false);
  game::GameOptions o;
  o.autoplay = true;
  o.startRun = true;
  game::HeadlessSession sessao;
  if (!sessao.Open(pasta, 3, o) || !sessao.LoadScene("Jogo")) {
    state.SkipWithError("the game could not start headless");
    return;
  }
  game::PlayerInfo::GetPlayerInfo().SetTransportePadrao(
      *transporte ? game::Transporte::GetTransportePorCodigo(transporte) : nullptr);

  constexpr double dt = 1.0 / 120.0;
  while (eng::Time::time < 10.0) sessao.Step(dt);

  // The first four blocks are fresh instances built during the first minute; from the fifth
  // placement on blocks are recycled, so frames after it show the run's steady state alone.
  uint64_t allocs = 0, frames = 0, allocsAnel = 0, framesAnel = 0;
  // The pick-up bursts set off in the measured frames: their particles count in the allocations.
  const game::EfeitosDeColeta* fx = game::EfeitosDeColeta::Instancia();
  const int explosoesAntes = fx ? fx->explosoes : 0;
  for (auto _ : state) {
    const game::GameManager* gm = game::GameManager::GetGameManager();
    const bool anel = gm && gm->pista.blocosColocados >= 5;
    const uint64_t antes = bench::AllocationCount();
    sessao.Step(dt);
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
  state.counters["pickup_bursts"] = fx ? fx->explosoes - explosoesAntes : 0;
  game::PlayerStatus* ps = game::PlayerStatus::GetInstance();
  state.counters["distance"] = ps ? ps->GetDistanciaPercorrida() : 0.0;
  state.counters["dead"] = ps && (ps->Morrendo() || ps->EstaMorto()) ? 1 : 0;
  // What the run had in play: magnets held, latifas saved and rides mounted.
  state.counters["magnets"] = game::Ima::imasColetados;
  state.counters["latifas"] = ps ? ps->GetLatifas() : 0;
  state.counters["rides"] = ps ? ps->transportesMontados : 0;

  state.counters["on_ride"] = ps && ps->nomeControlador != game::PlayerStatus::kControladorAPe ? 1 : 0;
  game::PlayerInfo::GetPlayerInfo().SetTransportePadrao(nullptr);
  sessao.Close();
  fs::remove_all(pasta);
}

static void BM_RunFrameHeadless(benchmark::State& state) { RodarPartida(state, ""); }
BENCHMARK(BM_RunFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The same on a ride from the start: the dragon (flames, wings), the camel (rider on its
// saddle joint) and the cloud (lift, glow).
static void BM_RunFrameHeadlessOnARide(benchmark::State& state) {
  static const char* const kRides[] = {"T10", "T01", "T03"};
  state.SetLabel(kRides[state.range(0)]);
  RodarPartida(state, kRides[state.range(0)]);
}
BENCHMARK(BM_RunFrameHeadlessOnARide)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(20000);
