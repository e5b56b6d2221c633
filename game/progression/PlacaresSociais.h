#pragma once
// The four leaderboards of the social service.
namespace game {
enum class PlacaresSociais : int {
  MELHOR_PONTUACAO = 0,
  MELHOR_DISTANCIA = 1,
  PONTUACAO_TOTAL = 2,
  DISTANCIA_TOTAL = 3
};
}  // namespace game
