#pragma once
// The pause menu's part of the game scene: the pause button with its two icons and the dimming
// cover on the HUD canvas, the pause sound's own source, and the menu the HUD switches on.
namespace eng {
class GameObject;
}

namespace game {

class PlayerHUD;

class CenaMenuDePausa {
 public:
  static constexpr const char* kBotao = "btPausa";
  // `canvas` is the HUD's canvas; the menu is enabled with `hud` and destroyed with it.
  static void Montar(eng::GameObject* canvas, PlayerHUD* hud);
};

}  // namespace game
