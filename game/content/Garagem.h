#pragma once
// The garage and the wardrobe in the game scene: the ride menu with its camera and row of
// display models, the wardrobe on the menu camera, and the player visual on the character.
namespace eng {
class GameObject;
}

namespace game {

class PlayerVisual;

class Garagem {
 public:
  // The wearables' templates and the report section "visual"; idempotent.
  static void Registrar();
  // Adds the submenus and the visual to the scene being built (`jogador` and `cameraMenu`
  // still inactive).
  static void Construir(eng::GameObject* jogador, eng::GameObject* cameraMenu);
  // Dresses a character model (ModeloZandorinho under `jogador`) as the profile says; every
  // scene that shows him uses it, so none shows him half dressed.
  static PlayerVisual* Vestir(eng::GameObject* jogador);
};

}  // namespace game
