#pragma once
// Small text helpers shared by the text tables.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Lower case for ASCII and the accented Latin letters of the five languages (UTF-8).
std::string MinusculasUtf8(std::string_view texto);
// "n/a" for the empty text; lookups never show an empty label.
std::string OuNa(std::string texto);
// The slot a catalog code names; the empty text (and a log line) for a code that names none.
void AvisarCodigoSemTexto(std::string_view tabela, std::string_view cod);
template <class E, std::size_t N>
std::string TextoDoSlot(const std::array<std::string, N>& slots, std::optional<E> chave, std::string_view tabela,
                        std::string_view cod) {
  if (!chave) {
    AvisarCodigoSemTexto(tabela, cod);
    return {};
  }
  return slots[static_cast<std::size_t>(*chave)];
}

}  // namespace game
