#pragma once
// The leaderboard screen, opened from the stats menu: five tabs (the four boards and today's
// daily run), the player's rank and the players just above and below, from the online service.
#include <memory>

#include "engine/core/Object.h"
#include "game/frontend/SubMenuPrincipal.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class GUIMenuStats;

// A submenu of its own (the idle screen leaves touches to it), closing back to the stats.
class GUIMenuPlacares : public SubMenuPrincipal {
 public:
  int aba = 0;  // index into ServicoOnline::kPlacares
  eng::Ref<GUIMenuStats> voltarPara;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  void TrocarAba(int nova);
  void Fechar() override;

 private:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
};

}  // namespace game
