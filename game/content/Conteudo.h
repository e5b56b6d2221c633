#pragma once
// Registers everything the game scene is made of: layers, pickups, the three stages with
// their blocks, connections and obstacles, the effects and the scene "Jogo". Idempotent.
namespace game {

void RegistrarConteudo();

}  // namespace game
