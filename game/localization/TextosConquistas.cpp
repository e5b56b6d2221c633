/*
 * Copies one language's achievement names and descriptions into two arrays that share a slot
 * index, then serves lookups from them. The same code parser picks the slot when filling and when
 * reading, so the catalogue rows may come in any order.
 */
#include "game/localization/TextosConquistas.h"

#include <array>

#include "game/localization/FormatoDeTexto.h"
#include "game/localization/TabelasDeTextos.h"
#include "game/localization/Textos.h"

namespace game {

std::optional<EnumTextosConquistas> TextosConquistas::ConverteStringParaEnum(std::string_view txt) {
  // "C001" … "C034"
  if (txt.size() != 4 || txt[0] != 'C') return std::nullopt;
  // "C034" builds 0, 3, 34 and lands in slot 33; "C000" and "C035" have the right form but no
  // slot.
  int n = 0;
  for (size_t i = 1; i < 4; ++i) {
    if (txt[i] < '0' || txt[i] > '9') return std::nullopt;
    n = n * 10 + (txt[i] - '0');
  }
  if (n < 1 || n > kSlots) return std::nullopt;
  return static_cast<EnumTextosConquistas>(n - 1);
}

void TextosConquistas::OnEnable() { ConsomeTextos(IdiomaEscolhido()); }

void TextosConquistas::ConsomeTextos(Idioma idioma) {
  if (!IdiomaValido(idioma)) return;
  const int col = static_cast<int>(idioma);
  for (const tabelas::LinhaDeCatalogo& l : tabelas::Conquistas()) {
    // A row whose code does not parse is skipped; of two rows with one code, the later wins.
    if (auto e = ConverteStringParaEnum(l.codigo)) {
      arrayDeNomes[static_cast<int>(*e)] = l.nome[col];
      arrayDeDescricoes[static_cast<int>(*e)] = l.descricao[col];
    }
  }
}

namespace {
std::string Slot(const std::array<std::string, TextosConquistas::kSlots>& a, std::string_view cod) {
  return TextoDoSlot(a, TextosConquistas::ConverteStringParaEnum(cod), "conquistas", cod);
}
}  // namespace

std::string TextosConquistas::GetNome(std::string_view cod) const {
  return OuNa(MinusculasUtf8(Slot(arrayDeNomes, cod)));
}

std::string TextosConquistas::GetDescricao(std::string_view cod) const {
  return OuNa(MinusculasUtf8(Slot(arrayDeDescricoes, cod)));
}

std::string TextosConquistas::GetDescricaoReplace(std::string_view cod, int n) const {
  std::string valor = "<color='yellow'>" + std::to_string(n) + "</color>";
  // The goal goes in after lower-casing, so the inserted tag is not altered by it.
  return OuNa(SubstituirMarcador(MinusculasUtf8(Slot(arrayDeDescricoes, cod)), valor));
}

}  // namespace game
