#pragma once
// The object layers of the game scene and the masks the casts use.
#include "engine/physics/Physics.h"

namespace game::Camadas {

// Pickups, block triggers and the destroyer: invisible to the default casts, so a coin or a
// trigger never counts as ground under the character.
inline constexpr int kGatilhos = eng::Physics::kIgnoreRaycastLayer;
inline constexpr int kObstaculos = 8;
inline constexpr int kChao = 9;

inline constexpr int kMascaraObstaculos = 1 << kObstaculos;

// Names the layers once per process.
void Registrar();

}  // namespace game::Camadas
