#pragma once
// Where the game meets the social service: leaderboard identifiers and sign-in state.
// No service is connected in this build.
#include <string>

#include "game/progression/PlacaresSociais.h"

namespace game {

class SocialHelper {
 public:
  static const std::string& GetCodigoPlacar(PlacaresSociais tipo);
  static bool Trabalhando() { return false; }
  static void Logado() {}
};

}  // namespace game
