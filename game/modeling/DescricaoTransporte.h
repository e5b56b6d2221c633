#pragma once
// One ride template described as data: the shape that builds it (a name in
// data/Modelos/formas.json), its three colours, the extras of that shape it wears and the
// colour of the burst it leaves when lost.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct DescricaoTransporte {
  const char* prefab;
  std::string forma;
  std::vector<std::string> extras;
  eng::Color corpo;     // the main colour
  eng::Color detalhe;   // the second colour (hooves, crust, border, belly)
  eng::Color destaque;  // accents (saddle, stripes, glow, motif)
  eng::Color explosao;  // colour of the burst left behind when the ride is lost
  // The same three colours as the parts name them: {"corpo": "#rrggbb", ...}.
  nlohmann::json cores = nlohmann::json::object();
};

}  // namespace game
