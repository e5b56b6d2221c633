/*
 * Feeds replay data into the process report through two callbacks that Registrar installs. Both
 * look at the file name when they run, so it may be set after registration: with a name they
 * describe the loaded replay, without one the run comes from the recorder.
 */
#include "game/replay/RelatorioDeReplay.h"

#include "engine/backend/Report.h"
#include "game/replay/CorridaDiaria.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/RunRegistry.h"

namespace game {

void RelatorioDeReplay::AcrescentarNaPartida(nlohmann::ordered_json& run) {
  ReplayPlayer& p = ReplayPlayer::Get();
  const bool replay = !arquivo_.empty();
  run["seed"] = replay ? p.replay().seed : ReplayRecorder::Get().SeedAtual();
  // For a replay, the daily flag counts only when the seed is also the one its date gives.
  run["daily"] = replay ? p.replay().diaria && p.replay().seed == CorridaDiaria::Seed(p.replay().data)
                        : ReplayRecorder::Get().DiariaAtual();
}

void RelatorioDeReplay::Registrar() {
  AcrescentarAoRelatorioDaPartida(&AcrescentarNaPartida);
  eng::Report::AddSection("replay", []() -> nlohmann::ordered_json {
    if (arquivo_.empty()) return nullptr;
    const ReplayPlayer& p = ReplayPlayer::Get();
    const Replay& r = p.replay();
    const ReplayPlayer::Resultado& res = p.resultado();
    nlohmann::ordered_json j;
    j["file"] = arquivo_;
    // Before the replay has ended, this is the frame it has reached.
    j["frames"] = res.terminou ? res.quadros : p.Quadro();
    j["recorded_frames"] = r.quadros.size();
    j["seed"] = r.seed;
    // A daily run is played on its date's track: a file that only says so is a normal run (the
    // service holds those to the track their owner tag draws).
    j["daily"] = r.diaria && r.seed == CorridaDiaria::Seed(r.data);
    j["date"] = r.data;
    j["finished"] = r.terminada;
    j["owner"] = r.dono;
    j["salt"] = r.sal;
    j["score"] = res.pontos;
    j["distance"] = res.distancia;
    j["coins"] = res.moedas;
    j["emeralds"] = res.esmeraldas;
    j["latifas"] = res.latifas;
    // Written as text because a 64-bit hash can exceed 2^53, beyond which readers that hold
    // numbers as doubles lose digits.
    j["end_hash"] = std::to_string(res.hashFinal);
    j["recorded_end_hash"] = std::to_string(r.hashFinal);
    j["verified"] = res.terminou && res.verificado;
    return j;
  });
}

}  // namespace game
