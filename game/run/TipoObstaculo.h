#pragma once
// How many lanes an obstacle covers, which decides the lanes it may stand in.

namespace game {

enum class TipoObstaculo { UM_SLOT = 0, DOIS_SLOTS = 1, TRES_SLOTS = 2 };

}  // namespace game
