/*
 * Puts the game's registrations behind one guarded call and answers start-up's questions about the
 * splash scene, the first one shown.
 */
#include "game/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/content/CenasDaFrente.h"
#include "game/content/Conteudo.h"
#include "game/replay/RelatorioDeReplay.h"
#include "game/run/RunRegistry.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

void RegisterGame() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made from inside one returns at once.
  done = true;
  RegisterRunComponents();
  RelatorioDeReplay::Registrar();
  EstadoDaFrente::Registrar();
  RegistrarConteudo();
  CenasDaFrente::Registrar();
}

std::string FirstScene() { return CenasDaFrente::kSplash; }

void PrefetchFirstScene() { eng::Texture::Prefetch(CenasDaFrente::kLogo); }

}  // namespace game
