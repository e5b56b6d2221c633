#pragma once
// The player's intent in one frame.

namespace game {

enum class InputMovimentacao { NULO = 0, ESQUERDA = 1, DIREITA = 2, CIMA = 3 };

}  // namespace game
