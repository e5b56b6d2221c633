/*
 * Binds a submenu to the main menu, the profile and the player status at creation, then fills
 * whichever of the last two is empty on each enable.
 */
#include "game/frontend/SubMenuPrincipal.h"

#include "engine/core/GameObject.h"
#include "game/frontend/MenuPrincipal.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"

namespace game {

void SubMenuPrincipal::VincularNaCriacao() {
  MenuPrincipal* m = GetComponent<MenuPrincipal>();
  if (!m) m = eng::GameObject::FindObjectOfType<MenuPrincipal>(true);
  menuPrincipal.Reset(m);
  playerInfo = &PlayerInfo::GetPlayerInfo();
  playerStatus.Reset(playerInfo->GetPlayerStatus());
}

void SubMenuPrincipal::VincularAoAtivar() {
  // menuPrincipal is not looked up again here, so Fechar must still cope without it.
  if (!playerInfo) playerInfo = &PlayerInfo::GetPlayerInfo();
  if (!playerStatus) playerStatus.Reset(playerInfo->GetPlayerStatus());
}

std::string_view SubMenuPrincipal::NomeDoMenu() const { return gameObject()->name(); }

void SubMenuPrincipal::Fechar() {
  SetEnabled(false);
  if (menuPrincipal) menuPrincipal->FecharSubMenu();
}

}  // namespace game
