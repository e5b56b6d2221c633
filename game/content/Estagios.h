#pragma once
// The three stages of the track: each registers its block template, the connection block
// that leads into it (desert and cave) and its obstacle templates.
#include <array>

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

// The stage files under data/Estagios and the blocks the game builds from each (checked on
// load and by zandorinho_gen_estagios).
struct ArquivoDeEstagio {
  const char* arquivo;
  std::array<const char*, 2> blocos;
};
inline constexpr ArquivoDeEstagio kArquivos[] = {{"vilarejo", {"Vilarejo", "MenuVila"}},
                                                 {"deserto", {"Deserto", "Deserto_conexao"}},
                                                 {"caverna", {"Caverna", "Caverna_conexao"}}};

void RegistrarVilarejo();
void RegistrarDeserto();
void RegistrarCaverna();

}  // namespace game::Estagios
