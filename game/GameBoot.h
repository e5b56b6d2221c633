#pragma once
// Where the executable meets the game: registering the game's classes, templates and
// scenes, and the options of the command line that the game reads.
#include <string>

#include "game/run/TipoCenario.h"

namespace game {

struct GameOptions {
  bool headless = false;
  bool autoplay = false;
  bool startRun = false;
  bool beta = false;      // GameInfo's beta flag
  std::string abrirMenu;  // a submenu opened as the idle screen starts
  // The stage the track begins in (--start-scenery): VILAREJO, DESERTO or CAVERNA.
  TipoCenario cenarioInicial = TipoCenario::VILAREJO;
  bool showFps = false;       // the frame-rate readout in a corner
  bool adjustScreen = false;  // open the splash in the screen-size adjustment
};

// Registers component classes, object templates and scenes ("Jogo", …). Idempotent.
void RegisterGame();
const GameOptions& Options();
void SetOptions(const GameOptions& o);
// True once after SetOptions when `startRun` is set: only the first run starts by itself, not
// the ones after giving up or going back to the menu.
bool TomarInicioDaPartida();
// The scene the program opens when none is asked for.
std::string FirstScene();
// Starts decoding what the first scene shows, on worker threads; callable from any thread
// before the scene is built (the start-up does it while the window opens).
void PrefetchFirstScene();

}  // namespace game
