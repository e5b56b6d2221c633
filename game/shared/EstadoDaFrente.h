#pragma once
// What the screens outside a run show at this moment, for the --report "front" section: the
// open screen or submenu, the score screen's page, the item on show and what its button offers.
// Screens set it when they open and clear it when they close; nothing in the game reads it.
#include <string>

namespace game {

struct EstadoDaFrente {
  // "splash", "menu", "rides", "visual", "options", "stats", "achievements", "score", "pause",
  // "loading", or empty during a run.
  std::string screen;
  int page = 0;        // score screen page (0 or 1)
  std::string viewed;  // code of the ride or wearable on show
  std::string action;  // "mount", "dismount", "wear", "wearing", "buy", "free", "short"

  static EstadoDaFrente& Get();
  // Opens `tela`; the page, item and action of the previous screen are forgotten.
  static void Abrir(const char* tela);
  // Closes `tela` if it is still the one open (a later screen may already have replaced it).
  static void Fechar(const char* tela);
  static void Registrar();  // adds the report section (idempotent)
};

}  // namespace game
