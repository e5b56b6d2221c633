#pragma once
// The three stages of the track: each registers its block template, the connection block
// that leads into it (desert and cave) and its obstacle templates.
namespace game::Estagios {

// Template names: no stage name contains another, and only the connections contain
// "conexao" (the track compares instance names).
inline constexpr const char* kVilarejo = "Cenarios/Vilarejo";
inline constexpr const char* kDeserto = "Cenarios/Deserto";
inline constexpr const char* kCaverna = "Cenarios/Caverna";
inline constexpr const char* kConexaoDeserto = "Cenarios/Deserto_conexao";
inline constexpr const char* kConexaoCaverna = "Cenarios/Caverna_conexao";
// The village piece that stands behind the character in the menu.
inline constexpr const char* kCenarioMenu = "Cenarios/Vilarejo_menu";

void RegistrarVilarejo();
void RegistrarDeserto();
void RegistrarCaverna();

}  // namespace game::Estagios
