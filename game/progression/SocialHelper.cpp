#include "game/progression/SocialHelper.h"

#include <array>

namespace game {

const std::string& SocialHelper::GetCodigoPlacar(PlacaresSociais tipo) {
  // Build settings: the service's board ids, in the order of PlacaresSociais.
  static const std::array<std::string, 4> placares = {"zandorinho_melhor_pontuacao", "zandorinho_melhor_distancia",
                                                      "zandorinho_pontuacao_total", "zandorinho_distancia_total"};
  static const std::string nenhum;
  int i = static_cast<int>(tipo);
  return i >= 0 && i < static_cast<int>(placares.size()) ? placares[i] : nenhum;
}

}  // namespace game
