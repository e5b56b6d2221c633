#include "game/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/content/CenasDaFrente.h"
#include "game/content/Conteudo.h"
#include "game/progression/GameInfo.h"
#include "game/run/RunRegistry.h"
#include "game/shared/EstadoDaFrente.h"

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

void RegisterGame() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRunComponents();
  EstadoDaFrente::Registrar();
  RegistrarConteudo();
  CenasDaFrente::Registrar();
}

std::string FirstScene() { return CenasDaFrente::kSplash; }

void PrefetchFirstScene() { eng::Texture::Prefetch(CenasDaFrente::kLogo); }

}  // namespace game
