#pragma once
// The texts of the five languages, built into the game. Columns follow Idioma:
// English, Portuguese (Brazil), Spanish, German, French.
#include <array>
#include <span>
#include <string_view>

#include "game/localization/Textos.h"

namespace game::tabelas {

using Colunas = std::array<const char*, numeroDeIdiomas>;

struct LinhaDeInterface {
  TextosEnum chave;
  Colunas textos;
};
struct LinhaDeCatalogo {
  const char* codigo;
  Colunas nome;
  Colunas descricao;
};
// A recorded voice line (its clip's resource path) and its subtitle.
struct LinhaDeLegenda {
  const char* clip;
  Colunas textos;
};
struct LinhaDeAcessorio {
  const char* codigo;  // upper case, as the key enumeration names it
  Colunas nome;
};

std::span<const LinhaDeInterface> Interface();
std::span<const LinhaDeCatalogo> Conquistas();
std::span<const LinhaDeCatalogo> Transportes();
// In slot order of CodigosAcessorios.
std::span<const LinhaDeAcessorio> Acessorios();
std::span<const LinhaDeLegenda> Legendas();
// The subtitle of the clip at `caminho` ("Audio/Falas/pular_1"); none for a clip without one.
const char* LegendaDe(std::string_view caminho, Idioma idioma);

}  // namespace game::tabelas
