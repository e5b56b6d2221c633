#pragma once
// The leaderboard screen, opened from the stats menu: five tabs (the four boards and today's
// daily run), the player's rank and the players just above and below, from the online service.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class GUIMenuStats;

class GUIMenuPlacares : public eng::Behaviour {
 public:
  int aba = 0;  // index into ServicoOnline::kPlacares
  eng::Ref<GUIMenuStats> voltarPara;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  void TrocarAba(int nova);
  void Fechar();

 private:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
};

}  // namespace game
