#pragma once
// The stats submenu's logic: nothing beyond the submenu binding, and the hook for the social
// service's leaderboards.
#include "game/frontend/SubMenuPrincipal.h"

namespace game {

class MenuStats : public SubMenuPrincipal {
 public:
  virtual void AbrirSocial() {}
  void OnDisable() override;

 protected:
  void VincularAoAtivar() override;
};

}  // namespace game
