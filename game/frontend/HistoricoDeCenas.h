#pragma once
// Every scene load of the session with the unscaled clock at that moment, for the --report
// "scenes" section (splash → Jogo → Anuncios → jogo …).
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class HistoricoDeCenas final : public eng::EngineSystem {
 public:
  struct Carga {
    double t;
    std::string name;
  };
  // Joins the engine and adds the report section (idempotent).
  static void Registrar();
  static const std::vector<Carga>& Cargas();
  void SceneLoaded() override;
};

}  // namespace game
