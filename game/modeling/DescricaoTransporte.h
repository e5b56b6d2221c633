#pragma once
// One ride template described as data: the shape that builds it (a name in
// data/Modelos/formas.json), its colours and the extras of that shape it wears.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct DescricaoTransporte {
  const char* prefab;
  std::string forma;
  std::vector<std::string> extras;
  // Its colours as the parts and effects name them: "corpo" (the main one), "detalhe" (hooves,
  // crust, border, belly), "destaque" (saddle, stripes, glow, motif) and "explosao" (the burst
  // left behind when the ride is lost), each "#rrggbb".
  nlohmann::json cores = nlohmann::json::object();
};

}  // namespace game
