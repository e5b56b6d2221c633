/*
 * Keeps one process-wide list of scene loads, which SceneLoaded extends and the report section
 * turns into JSON when its callback runs. Registrar must run first to connect both.
 */
#include "game/frontend/HistoricoDeCenas.h"

#include <nlohmann/json.hpp>

#include "engine/backend/Report.h"
#include "engine/core/Time.h"

namespace game {

namespace {
std::vector<HistoricoDeCenas::Carga>& Lista() {
  static std::vector<HistoricoDeCenas::Carga> l;
  return l;
}
}  // namespace

const std::vector<HistoricoDeCenas::Carga>& HistoricoDeCenas::Cargas() { return Lista(); }

void HistoricoDeCenas::SceneLoaded() {
  auto& l = Lista();
  // If the last load was at 12.0 and this one is at 0.5, the list restarts with this entry alone.
  const double t = eng::Time::unscaledTime;
  // A clock that went back means a fresh session in the same process (tests).
  if (!l.empty() && t < l.back().t) l.clear();
  l.push_back({t, eng::Engine::Get().activeSceneName()});
}

void HistoricoDeCenas::Registrar() {
  static HistoricoDeCenas sistema;
  eng::Engine::Get().AddSystem(&sistema);
  eng::Report::AddSection("scenes", [] {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const Carga& c : Lista()) j.push_back({{"t", c.t}, {"name", c.name}});
    return j;
  });
}

}  // namespace game
