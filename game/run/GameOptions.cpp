/*
 * Keeps one process-wide set of options and a latch that lets a start request be taken once;
 * setting the options again re-arms it.
 */
#include "game/run/GameOptions.h"

#include "game/progression/GameInfo.h"

namespace game {

namespace {
GameOptions& Opts() {
  static GameOptions o;
  return o;
}
bool inicioTomado = false;
}  // namespace

const GameOptions& Options() { return Opts(); }
void SetOptions(const GameOptions& o) {
  Opts() = o;
  inicioTomado = false;
  GameInfo::beta = o.beta;
}

bool TomarInicioDaPartida() {
  if (!Opts().startRun || inicioTomado) return false;
  inicioTomado = true;
  return true;
}

}  // namespace game
