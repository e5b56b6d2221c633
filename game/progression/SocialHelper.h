#pragma once
// Where the game meets the social service (our own, game/online/ServicoOnline): leaderboard
// identifiers and sign-in state.
#include <string>

#include "game/progression/PlacaresSociais.h"

namespace game {

class SocialHelper {
 public:
  static const std::string& GetCodigoPlacar(PlacaresSociais tipo);
  // A request the player waits for is under way (the menus show "loading data").
  static bool Trabalhando();
  static bool Logado();
};

}  // namespace game
