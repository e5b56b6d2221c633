#pragma once
// Scenery type of a track block; a connection block leads into its parent type.

namespace game {

enum class TipoCenario {
  INDEFINIDO = 0,
  VILAREJO = 1,
  DESERTO = 2,
  CONEXAO = 3,
  CAVERNA = 4,
  RUINAS = 5,
  MONTANHAS = 6
};

}  // namespace game
