#pragma once
// The achievements submenu's logic: the achievement system and its texts in the current
// language, made on the first opening and refreshed at each one.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/progression/Conquista.h"

namespace game {

class SistemaConquistas;
class TextosConquistas;

class MenuConquistas : public SubMenuPrincipal {
 public:
  eng::Ref<SistemaConquistas> sisConquistas;
  eng::Ref<TextosConquistas> textosConquistas;
  const std::vector<Conquista>* conquistas = nullptr;  // the shared catalog entries
  // Takes the shared entries again when they were rebuilt or changed since this menu last
  // did (an online sync while it is open); true when it did.
  bool AcompanharConquistas();

  virtual void AbrirSocial() {}
  void Fechar() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void VincularAoAtivar() override;
  virtual void ConquistasMudaram() {}
  uint32_t geracaoVista_ = 0;
};

}  // namespace game
