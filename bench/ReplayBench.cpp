// Checking a replay as a server would: a 10-minute autoplayed run, recorded once, re-run
// headless from its file; reported as multiples of real time on one core (x_real_time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"

// Records the run once, outside the timed loop, then decodes and verifies it anew in each
// iteration.
static void BM_ReplayVerify(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::temp_directory_path() / "zan_bench_replay";
  fs::remove_all(pasta);
  eng::Log::SetEcho(false);
  constexpr double kDt = 1.0 / 60.0;
  game::GameOptions o;
  o.autoplay = true;
  o.startRun = true;
  game::Replay gravada;
  {
    game::HeadlessSession sessao;
    // The recorder goes in before the session opens, so the recording covers the run from its
    // start.
    game::ReplayRecorder::Instalar(kDt);
    if (!sessao.Open(pasta, 11, o) || !sessao.LoadScene("Jogo")) {
      state.SkipWithError("the game could not start headless");
      return;
    }
    while (eng::Time::unscaledTime < 600.0) sessao.Step(kDt);
    // The loop above ends by the clock, so the recording is closed by hand. Its result is kept in
    // gravada, which outlives the recorder and this session.
    game::ReplayRecorder::Get().Interromper();
    gravada = game::ReplayRecorder::Get().Ultima();
    game::ReplayRecorder::Desinstalar();
  }
  double segundos = 0;
  for (size_t i = 0; i < gravada.quadros.size(); ++i) segundos += gravada.Duracao(i);
  const std::string arquivo = gravada.Codificar();

  double parede = 0;
  bool verificado = true;
  // The inputs now come from the replay, so autoplay and the automatic start are switched off.
  o.autoplay = false;
  o.startRun = false;
  for (auto _ : state) {
    game::Replay r;
    std::string erro;
    game::Replay::Decodificar(arquivo, r, erro, game::ReplayRecorder::HashDoBuild());
    game::HeadlessSession sessao;
    sessao.Open(pasta, 1, o);
    // Only Verificar is timed for x_real_time; decoding and opening the session stay outside,
    // though the library's own time includes them.
    const auto t0 = std::chrono::steady_clock::now();
    const game::ReplayPlayer::Resultado res = game::ReplayPlayer::Verificar(r, *sessao.backend());
    parede += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    verificado = verificado && res.verificado;
  }
  // Recorded seconds checked per second of wall time: three passes over 600 s in 9 s would give
  // 200.
  state.counters["x_real_time"] = parede > 0 ? segundos * static_cast<double>(state.iterations()) / parede : 0.0;
  state.counters["run_seconds"] = segundos;
  state.counters["replay_bytes"] = static_cast<double>(arquivo.size());
  // One failed pass is enough to make this 0.
  state.counters["verified"] = verificado ? 1 : 0;
  fs::remove_all(pasta);
}
BENCHMARK(BM_ReplayVerify)->Unit(benchmark::kMillisecond)->Iterations(3);
