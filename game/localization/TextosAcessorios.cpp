/*
 * Holds the wearables' names for one language at a time: enabling the component copies one column
 * of the accessory table into arrayDeNomes, and GetNome reads that array instead of the table.
 * Codes and slots are tied by row position alone, so a new code needs its table row and its enum
 * member at the same index.
 */
#include "game/localization/TextosAcessorios.h"

#include "engine/core/Log.h"
#include "game/localization/FormatoDeTexto.h"
#include "game/localization/TabelasDeTextos.h"

namespace game {

std::string_view TextosAcessorios::NomeDoCodigo(int slot) {
  auto linhas = tabelas::Acessorios();
  return slot >= 0 && slot < static_cast<int>(linhas.size()) ? linhas[slot].codigo : std::string_view{};
}

std::optional<CodigosAcessorios> TextosAcessorios::ConverteStringParaEnum(std::string_view txt) {
  // The table rows are in slot order, so a row's index is its member's value.
  auto linhas = tabelas::Acessorios();
  // The digits do not give the slot: C008 is row 41, after C027.
  for (size_t i = 0; i < linhas.size() && i < static_cast<size_t>(kSlots); ++i)
    if (txt == linhas[i].codigo) return static_cast<CodigosAcessorios>(i);
  return std::nullopt;
}

void TextosAcessorios::OnEnable() { ConsomeTextos(IdiomaEscolhido()); }

void TextosAcessorios::ConsomeTextos(Idioma idioma) {
  // An invalid language keeps the names already loaded.
  if (!IdiomaValido(idioma)) return;
  const int col = static_cast<int>(idioma);
  auto linhas = tabelas::Acessorios();
  for (size_t i = 0; i < linhas.size() && i < static_cast<size_t>(kSlots); ++i) arrayDeNomes[i] = linhas[i].nome[col];
}

std::string TextosAcessorios::GetNome(std::string_view cod) const {
  std::string maiusculo(cod);
  for (char& c : maiusculo)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  auto e = ConverteStringParaEnum(maiusculo);
  if (!e) {
    eng::Log::Warning("acessorio sem nome: \"" + maiusculo + "\"");
    return "n/a";
  }
  return OuNa(arrayDeNomes[static_cast<int>(*e)]);
}

}  // namespace game
