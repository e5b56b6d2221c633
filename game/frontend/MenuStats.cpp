/*
 * Reports the "stats" screen as open when the submenu binds and closed when it is disabled.
 */
#include "game/frontend/MenuStats.h"

#include "game/frontend/EstadoDaFrente.h"

namespace game {

void MenuStats::VincularAoAtivar() {
  SubMenuPrincipal::VincularAoAtivar();
  EstadoDaFrente::Abrir("stats");
}

void MenuStats::OnDisable() { EstadoDaFrente::Fechar("stats"); }

}  // namespace game
