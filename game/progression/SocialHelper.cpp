/*
 * Passes sign-in, busy and upload calls on to callbacks installed through LigarServico, and maps a
 * leaderboard kind to its identifier. An unset callback answers false or does nothing.
 */
#include "game/progression/SocialHelper.h"

#include <array>
#include <utility>

namespace game {

const std::string& SocialHelper::GetCodigoPlacar(PlacaresSociais tipo) {
  // The service's board names, in the order of PlacaresSociais.
  static const std::array<std::string, 4> placares = {"best_score", "best_distance", "total_score", "total_distance"};
  static const std::string nenhum;
  int i = static_cast<int>(tipo);
  return i >= 0 && i < static_cast<int>(placares.size()) ? placares[i] : nenhum;
}

namespace {
// A local static is built on first use, so installing or asking does not depend on the order of
// static initialization.
SocialHelper::Servico& Ligado() {
  static SocialHelper::Servico s;
  return s;
}
}  // namespace

void SocialHelper::LigarServico(Servico s) { Ligado() = std::move(s); }

bool SocialHelper::Trabalhando() { return Ligado().trabalhando && Ligado().trabalhando(); }

bool SocialHelper::Logado() { return Ligado().logado && Ligado().logado(); }

void SocialHelper::EnviarNuvem() {
  if (Ligado().enviarNuvem) Ligado().enviarNuvem();
}

}  // namespace game
