#pragma once
// One ride template described as data: which shared shape builds it, its three colours, the
// extra parts it wears and the colour of the burst it leaves when lost.
#include "engine/core/Math.h"

namespace game {

struct DescricaoTransporte {
  enum class Forma { CAMELO, FOGUETE, NUVEM, PRANCHA, TAPETE };
  enum Extra : unsigned { NADA = 0, ARMADURA = 1, ZUMBI = 2, DRAGAO = 4, ESFIHA = 8, SULTAO = 16 };

  const char* prefab;
  Forma forma;
  eng::Color corpo;     // the main colour
  eng::Color detalhe;   // the second colour (hooves, crust, border, belly)
  eng::Color destaque;  // accents (saddle, stripes, glow, motif)
  unsigned extras;
  eng::Color explosao;  // colour of the burst left behind when the ride is lost
};

}  // namespace game
