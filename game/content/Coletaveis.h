#pragma once
// The pickup templates: the spinning gold coin, the glowing emerald, the bobbing gift box
// that grants a ride and the red-and-silver magnet (its model in the child "ima").
namespace eng {
class Prefab;
}

namespace game::Coletaveis {

inline constexpr const char* kMoeda = "Coletaveis/Moeda";
inline constexpr const char* kEsmeralda = "Coletaveis/Esmeralda";
inline constexpr const char* kCaixaSurpresa = "Coletaveis/CaixaSurpresa";
inline constexpr const char* kIma = "Coletaveis/Ima";

void Registrar();

}  // namespace game::Coletaveis
