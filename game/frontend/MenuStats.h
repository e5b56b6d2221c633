#pragma once
// The stats submenu's logic: the submenu binding, and the way to the online leaderboards.
#include "game/frontend/SubMenuPrincipal.h"

namespace game {

class MenuStats : public SubMenuPrincipal {
 public:
  // Opens the leaderboard screen in place of the stats (its back button returns here).
  virtual void AbrirSocial();
  void OnDisable() override;

 protected:
  void VincularAoAtivar() override;
};

}  // namespace game
