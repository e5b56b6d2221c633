#include "game/progression/SocialHelper.h"

#include <array>

#include "game/online/ServicoOnline.h"

namespace game {

const std::string& SocialHelper::GetCodigoPlacar(PlacaresSociais tipo) {
  // The service's board names, in the order of PlacaresSociais.
  static const std::array<std::string, 4> placares = {"best_score", "best_distance", "total_score", "total_distance"};
  static const std::string nenhum;
  int i = static_cast<int>(tipo);
  return i >= 0 && i < static_cast<int>(placares.size()) ? placares[i] : nenhum;
}

bool SocialHelper::Trabalhando() { return ServicoOnline::Get().Trabalhando(); }

bool SocialHelper::Logado() { return ServicoOnline::Get().Conectado(); }

}  // namespace game
