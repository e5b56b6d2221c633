#pragma once
// The first moments of a run, for the report: when the player was given control, and how long
// after that (unscaled seconds) the first pick-up and the first hit came.
#include <optional>

#include "engine/core/Time.h"

namespace game {

class MarcosDaPartida {
 public:
  // A run is starting: nothing has happened yet.
  static void Zerar() {
    controle_.reset();
    coleta_.reset();
    batida_.reset();
  }
  static void ControleDado() { controle_ = eng::Time::unscaledTime; }
  static void Coletou() { Marcar(coleta_); }
  static void Bateu() { Marcar(batida_); }
  static std::optional<double> PrimeiraColeta() { return coleta_; }
  static std::optional<double> PrimeiraBatida() { return batida_; }

 private:
  static void Marcar(std::optional<double>& m) {
    if (controle_ && !m) m = eng::Time::unscaledTime - *controle_;
  }
  static inline std::optional<double> controle_, coleta_, batida_;
};

}  // namespace game
