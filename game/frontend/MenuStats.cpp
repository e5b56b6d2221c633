/*
 * Reports the stats screen as open or closed and swaps it for the leaderboards. AbrirSocial reuses
 * the leaderboard component if this object already has one.
 */
#include "game/frontend/MenuStats.h"

#include "engine/core/GameObject.h"
#include "game/frontend/GUIMenuPlacares.h"
#include "game/frontend/GUIMenuStats.h"
#include "game/progression/Utilidades.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

void MenuStats::VincularAoAtivar() {
  SubMenuPrincipal::VincularAoAtivar();
  EstadoDaFrente::Abrir("stats");
}

void MenuStats::OnDisable() {
  EstadoDaFrente::Fechar("stats");
  SubMenuPrincipal::OnDisable();
}

void MenuStats::AbrirSocial() {
  Utilidades::SomDeClique();
  GUIMenuPlacares* p = gameObject()->GetComponent<GUIMenuPlacares>();
  // Disabled, not closed: the main menu keeps its submenu open under the leaderboards.
  SetEnabled(false);
  if (p) {
    p->SetEnabled(true);
  } else {
    p = gameObject()->AddComponent<GUIMenuPlacares>();
  }
  // Set at each opening. The cast gives null if this is not the drawn form, leaving no screen to
  // return to.
  p->voltarPara.Reset(dynamic_cast<GUIMenuStats*>(this));
}

}  // namespace game
