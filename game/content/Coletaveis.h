#pragma once
// The pickup templates: the spinning gold coin, the glowing emerald, the bobbing gift box
// that grants a ride, the red-and-silver magnet (its model in the child "ima") and a latifa
// in a bubble, waiting to be saved.
namespace eng {
class Prefab;
}

namespace game::Coletaveis {

inline constexpr const char* kMoeda = "Coletaveis/Moeda";
inline constexpr const char* kEsmeralda = "Coletaveis/Esmeralda";
inline constexpr const char* kCaixaSurpresa = "Coletaveis/CaixaSurpresa";
inline constexpr const char* kIma = "Coletaveis/Ima";
inline constexpr const char* kLatifa = "Coletaveis/Latifa";

void Registrar();

}  // namespace game::Coletaveis
