#pragma once
// Where the game meets the social service (our own, game/online/ServicoOnline): leaderboard
// identifiers and sign-in state.
#include <functional>
#include <string>

#include "game/progression/PlacaresSociais.h"

namespace game {

class SocialHelper {
 public:
  static const std::string& GetCodigoPlacar(PlacaresSociais tipo);
  // A request the player waits for is under way (the menus show "loading data").
  static bool Trabalhando();
  static bool Logado();
  // Uploads the save record when signed in.
  static void EnviarNuvem();

  // The online service sits above the profile and installs itself here when it is first used;
  // before that nothing is under way, nobody is signed in and there is nothing to upload.
  struct Servico {
    std::function<bool()> trabalhando;
    std::function<bool()> logado;
    std::function<void()> enviarNuvem;
  };
  static void LigarServico(Servico s);
};

}  // namespace game
