/*
 * Converts languages to their saved names and back through one table, and steps through them in a
 * cycle.
 */
#include "game/localization/Idioma.h"

#include <array>

namespace game {

namespace {
// Indexed by Idioma's value in both directions, so the order must match the enumeration.
constexpr std::array<std::string_view, numeroDeIdiomas> kNomes = {"ENGLISH", "PORTUGUESE", "SPANISH", "GERMAN",
                                                                  "FRENCH"};
FonteDoIdioma fonteDoIdioma = nullptr;
}  // namespace

void DefinirFonteDoIdioma(FonteDoIdioma fonte) { fonteDoIdioma = fonte; }
Idioma IdiomaEscolhido() { return fonteDoIdioma ? fonteDoIdioma() : Idioma::ENGLISH; }

std::string_view NomeDoIdioma(Idioma i) { return IdiomaValido(i) ? kNomes[static_cast<int>(i)] : std::string_view{}; }

std::optional<Idioma> IdiomaPeloNome(std::string_view nome) {
  for (int i = 0; i < numeroDeIdiomas; ++i)
    if (kNomes[i] == nome) return static_cast<Idioma>(i);
  return std::nullopt;
}

Idioma CicloDeIdioma(Idioma atual, int sentido) {
  // FRENCH + 1 gives 5, which wraps to 0; ENGLISH - 1 gives -1, which wraps to 4.
  int v = static_cast<int>(atual) + sentido;
  if (v >= numeroDeIdiomas) v = 0;
  if (v < 0) v = numeroDeIdiomas - 1;
  return static_cast<Idioma>(v);
}

}  // namespace game
