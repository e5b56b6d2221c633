#include "game/frontend/MenuStats.h"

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

}  // namespace game
