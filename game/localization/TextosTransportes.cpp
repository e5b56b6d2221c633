/*
 * Fills a name array and a description array from the ride catalogue for one language, and answers
 * lookups from those copies. Filling and reading both turn a code into a slot through
 * ConverteStringParaEnum, so row order in the catalogue does not matter.
 */
#include "game/localization/TextosTransportes.h"

#include "game/localization/FormatoDeTexto.h"
#include "game/localization/TabelasDeTextos.h"

namespace game {

std::optional<EnumTextosTransportes> TextosTransportes::ConverteStringParaEnum(std::string_view txt) {
  // "T01" … "T10"
  if (txt.size() != 3 || txt[0] != 'T' || txt[1] < '0' || txt[1] > '9' || txt[2] < '0' || txt[2] > '9')
    return std::nullopt;
  // "T10" gives 1 * 10 + 0 = 10, slot 9; "T00" and "T11" pass the form test but fall outside the
  // range.
  int n = (txt[1] - '0') * 10 + (txt[2] - '0');
  if (n < 1 || n > kSlots) return std::nullopt;
  return static_cast<EnumTextosTransportes>(n - 1);
}

void TextosTransportes::OnEnable() { ConsomeTextos(IdiomaEscolhido()); }

void TextosTransportes::ConsomeTextos(Idioma idioma) {
  // Leaving here keeps both arrays on the previous language together.
  if (!IdiomaValido(idioma)) return;
  const int col = static_cast<int>(idioma);
  for (const tabelas::LinhaDeCatalogo& l : tabelas::Transportes()) {
    if (auto e = ConverteStringParaEnum(l.codigo)) {
      arrayDeNomes[static_cast<int>(*e)] = l.nome[col];
      arrayDeDescricoes[static_cast<int>(*e)] = l.descricao[col];
    }
  }
}

namespace {
std::string Slot(const std::array<std::string, TextosTransportes::kSlots>& a, std::string_view cod) {
  return TextoDoSlot(a, TextosTransportes::ConverteStringParaEnum(cod), "transportes", cod);
}
}  // namespace

std::string TextosTransportes::GetNome(std::string_view cod) const {
  return OuNa(MinusculasUtf8(Slot(arrayDeNomes, cod)));
}

std::string TextosTransportes::GetDescricao(std::string_view cod) const {
  return OuNa(MinusculasUtf8(Slot(arrayDeDescricoes, cod)));
}

}  // namespace game
