#pragma once
// The game's five languages, saved in the profile by name ("ENGLISH").
#include <optional>
#include <string_view>

namespace game {

enum class Idioma : int { ENGLISH = 0, PORTUGUESE = 1, SPANISH = 2, GERMAN = 3, FRENCH = 4 };

inline constexpr int numeroDeIdiomas = 5;

inline bool IdiomaValido(Idioma i) {
  int v = static_cast<int>(i);
  return v >= 0 && v < numeroDeIdiomas;
}
// "ENGLISH", "PORTUGUESE", …; the empty text for a value outside the five.
std::string_view NomeDoIdioma(Idioma i);
// The language with exactly this name; none for anything else.
std::optional<Idioma> IdiomaPeloNome(std::string_view nome);
// One step of the options menu's language cycle; wraps both ways (FRENCH + 1 → ENGLISH).
Idioma CicloDeIdioma(Idioma atual, int sentido);

// The player's language, which the texts fill themselves in. The options keep it and sit above
// the texts, so they install where to read it; ENGLISH until they do.
using FonteDoIdioma = Idioma (*)();
void DefinirFonteDoIdioma(FonteDoIdioma fonte);
Idioma IdiomaEscolhido();

}  // namespace game
