#pragma once
// Models described in data files: a part is [shape, sizes, position, colour, euler, scale],
// colours are "#rrggbb" or a name looked up in the model's own colours. Shapes: caixa [x,y,z],
// esfera [r,segments,rings], cilindro [r,h,segments], cone [r,h,top r,segments],
// toro [r,tube,segments,sides], capsula [r,h,segments,rings] (8 and 2 when left out). The wearables
// (partes.json), the models under data/Modelos and the stages under data/Estagios share this format.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game::PecasDeDados {

float Num(const nlohmann::json& a, size_t i, float padrao = 0.0f);
eng::Vector3 Vetor(const nlohmann::json& a, eng::Vector3 padrao = {});
// "#rrggbb", a name from `cores` (whose values are "#rrggbb"), [colour, factor] for a shade
// of one (Modelagem::Tom) or [colour, factor, alpha]; magenta when none of these.
eng::Color Cor(const nlohmann::json& c, const nlohmann::json& cores);
std::optional<eng::Mesh::Part> Peca(const nlohmann::json& p, const nlohmann::json& cores);
// Every valid part of `lista`; a warning naming `dono` for each one that is not.
std::vector<eng::Mesh::Part> Pecas(const nlohmann::json& lista, const nlohmann::json& cores, const std::string& dono);
// A data file under data/ (without ".json"), parsed; null with a warning when missing or bad.
nlohmann::json Ler(const char* arquivo);

}  // namespace game::PecasDeDados
