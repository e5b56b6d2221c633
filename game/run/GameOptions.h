#pragma once
// The options of the command line that the game reads, set once as the program starts.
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

const GameOptions& Options();
void SetOptions(const GameOptions& o);
// True once after SetOptions when `startRun` is set: only the first run starts by itself, not
// the ones after giving up or going back to the menu.
bool TomarInicioDaPartida();

}  // namespace game
