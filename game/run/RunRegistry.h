#pragma once
// Registers the run's and the player's component classes by name in the component factory
// ("ZandorinhoController", "GameManager", …) and the report sections "run" and "profile".
#include <nlohmann/json.hpp>

namespace game {

void RegisterRunComponents();
// Fields another part adds to the "run" section after "state" (the replay's seed and daily
// flag): the replay sits above the run and installs them as it registers.
void AcrescentarAoRelatorioDaPartida(void (*acrescimo)(nlohmann::ordered_json& run));

}  // namespace game
