#pragma once
// What the --report says about replays: the run's own seed and whether it is the daily run
// (in "run"), and, after --replay, the replay object: its file, frames, seed, results, the
// end hash and whether the replayed run ended in the recorded state.
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class RelatorioDeReplay {
 public:
  static void Registrar();
  static void AcrescentarNaPartida(nlohmann::ordered_json& run);
  static void SetArquivo(const std::string& arquivo) { arquivo_ = arquivo; }

 private:
  static inline std::string arquivo_;
};

}  // namespace game
