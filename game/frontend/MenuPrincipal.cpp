#include "game/frontend/MenuPrincipal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/Utilidades.h"
#include "game/run/GameManager.h"

namespace game {

const std::string& MenuPrincipal::GetVersaoDoJogo() { return vJogo; }
int MenuPrincipal::GetNumeroVersao() { return nVersao; }
MenuPrincipal* MenuPrincipal::GetInstance() { return instancia.get(); }

void MenuPrincipal::Awake() {
  vJogo = versaoDoJogo;
  nVersao = numeroDaVersao;
  gameManager.Reset(eng::GameObject::FindObjectOfType<GameManager>(true));
  playerStatus.Reset(eng::GameObject::FindObjectOfType<PlayerStatus>(true));
  instancia.Reset(this);
}

void MenuPrincipal::OnDestroy() {
  if (instancia.get() == this) instancia.Reset();
}

void MenuPrincipal::IniciarJogo() {
  if (gameManager) gameManager->Iniciar();
  for (eng::Ref<SubMenuPrincipal>* s : {&transportes, &menuOptions, &menuStats, &menuConquistas, &menuVisual})
    if (*s) eng::Destroy(s->get());
  eng::Destroy(this, GameManager::tentarDeNovo ? 2.0f : 0.0f);
}

eng::Rotina MenuPrincipal::SairDoJogoImediatamente() {
  saindo = true;
  co_await eng::ProximoQuadro();
  co_await eng::ProximoQuadro();
  eng::Application::Quit();
}

void MenuPrincipal::AbrirSubMenu(std::string_view menu) {
  subMenuAberto = true;
  Utilidades::SomDeClique();
  eng::Ref<SubMenuPrincipal>* alvo = menu == "MenuTransportes"  ? &transportes
                                     : menu == "MenuVisual"     ? &menuVisual
                                     : menu == "MenuOptions"    ? &menuOptions
                                     : menu == "MenuStats"      ? &menuStats
                                     : menu == "MenuConquistas" ? &menuConquistas
                                                                : nullptr;
  // The options, stats and achievements menus are created by the drawn menu on first use.
  if (alvo && *alvo) (*alvo)->SetEnabled(true);
}

void MenuPrincipal::FecharSubMenu() {
  Utilidades::SomDeClique();
  subMenuAberto = false;
}

}  // namespace game
