/*
 * Keeps the last run's score lines in one static array, all zero until SetPlacarFinal copies new
 * ones in.
 */
#include "game/progression/Placar.h"

namespace game {

namespace {
Placar::Linhas& Final() {
  static Placar::Linhas l{};
  return l;
}
}  // namespace

void Placar::SetPlacarFinal(const Linhas& linhas) { Final() = linhas; }
const Placar::Linhas& Placar::GetPlacarFinal() { return Final(); }
const Placar& Placar::Linha(NomePlacar n) { return Final()[static_cast<int>(n)]; }

}  // namespace game
