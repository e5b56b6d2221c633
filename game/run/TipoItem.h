#pragma once
// The kind of a pickup. LATIFA is a small character in need on the track, saved by touching her.

namespace game {

enum class TipoItem { INDEFINIDO = 0, MOEDA = 1, ESMERALDA = 2, TRANSPORTE = 3, IMA = 4, LATIFA = 5 };

}  // namespace game
