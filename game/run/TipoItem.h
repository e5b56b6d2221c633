#pragma once
// The kind of a pickup.

namespace game {

enum class TipoItem { INDEFINIDO = 0, MOEDA = 1, ESMERALDA = 2, TRANSPORTE = 3, IMA = 4 };

}  // namespace game
