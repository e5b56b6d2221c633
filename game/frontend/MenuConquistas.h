#pragma once
// The achievements submenu's logic: the achievement system and its texts in the current
// language, made on the first opening and refreshed at each one.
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

  virtual void AbrirSocial() {}
  void Fechar() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void VincularAoAtivar() override;
};

}  // namespace game
