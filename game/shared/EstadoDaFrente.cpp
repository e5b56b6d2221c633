/*
 * Keeps one process-wide record of the screen on show and turns it into a report section when
 * asked: empty strings come out as JSON null, while the page stays a number even with no screen
 * open.
 */
#include "game/shared/EstadoDaFrente.h"

#include "engine/backend/Report.h"

namespace game {

EstadoDaFrente& EstadoDaFrente::Get() {
  static EstadoDaFrente e;
  return e;
}

void EstadoDaFrente::Abrir(const char* tela) {
  EstadoDaFrente& e = Get();
  e.screen = tela ? tela : "";
  e.page = 0;
  e.viewed.clear();
  e.action.clear();
}

void EstadoDaFrente::Fechar(const char* tela) {
  EstadoDaFrente& e = Get();
  // Opening the empty name also resets page, item and action. A null name closes nothing.
  if (tela && e.screen == tela) Abrir("");
}

void EstadoDaFrente::Registrar() {
  eng::Report::AddSection("front", [] {
    const EstadoDaFrente& e = Get();
    nlohmann::ordered_json j;
    j["screen"] = e.screen.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(e.screen);
    j["page"] = e.page;
    j["viewed"] = e.viewed.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(e.viewed);
    j["action"] = e.action.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(e.action);
    return j;
  });
}

}  // namespace game
