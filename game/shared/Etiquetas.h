#pragma once
// The object tags of the game scene, written once: the run, the character and the scene
// builders compare against these.
#include <string_view>

namespace game::Etiquetas {

inline constexpr std::string_view kObstaculo = "Obstaculo";
inline constexpr std::string_view kMoeda = "Moeda";
inline constexpr std::string_view kEsmeralda = "Esmeralda";
inline constexpr std::string_view kLatifa = "Latifa";
inline constexpr std::string_view kCaixaSurpresa = "CaixaSurpresa";  // the ride box
inline constexpr std::string_view kCenario = "Cenario";
inline constexpr std::string_view kJogador = "Player";
inline constexpr std::string_view kCameraPrincipal = "MainCamera";
inline constexpr std::string_view kSemEtiqueta = "Untagged";

}  // namespace game::Etiquetas
