/*
 * Ties the achievements submenu to the achievement system and its texts. Opening creates or
 * re-enables them and takes a pointer to the shared entries, and a generation number tells when
 * that pointer must be taken again.
 */
#include "game/frontend/MenuConquistas.h"

#include "engine/core/GameObject.h"
#include "game/localization/TextosConquistas.h"
#include "game/progression/SistemaConquistas.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

void MenuConquistas::VincularAoAtivar() {
  SubMenuPrincipal::VincularAoAtivar();
  if (SistemaConquistas* s = sisConquistas.get())
    s->SetEnabled(true);  // gives it a fresh text companion in the current language
  else
    sisConquistas.Reset(gameObject()->AddComponent<SistemaConquistas>());
  conquistas = &sisConquistas->GetConquistas();
  geracaoVista_ = SistemaConquistas::Geracao();
  textosConquistas.Reset(sisConquistas->GetTextosConquistas());
  if (textosConquistas) textosConquistas->SetEnabled(true);
  EstadoDaFrente::Abrir("achievements");
}

// Compares two numbers, so it is cheap to call often. The pointer and generation are renewed
// before ConquistasMudaram, so an override already sees the new entries.
bool MenuConquistas::AcompanharConquistas() {
  if (!sisConquistas || geracaoVista_ == SistemaConquistas::Geracao()) return false;
  conquistas = &sisConquistas->GetConquistas();
  geracaoVista_ = SistemaConquistas::Geracao();
  ConquistasMudaram();
  return true;
}

// The system is only disabled, so the next opening reuses it.
void MenuConquistas::Fechar() {
  if (sisConquistas) sisConquistas->SetEnabled(false);
  if (textosConquistas) textosConquistas->SetEnabled(false);
  SubMenuPrincipal::Fechar();
}

void MenuConquistas::OnDisable() {
  EstadoDaFrente::Fechar("achievements");
  SubMenuPrincipal::OnDisable();
}

void MenuConquistas::OnDestroy() {
  if (sisConquistas) eng::Destroy(sisConquistas.get());
}

}  // namespace game
