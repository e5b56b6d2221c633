#pragma once
// Registers the run's and the player's component classes by name in the component factory
// ("ZandorinhoController", "GameManager", …) and the report sections "run" and "profile".
namespace game {

void RegisterRunComponents();

}  // namespace game
