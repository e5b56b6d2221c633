#include "game/frontend/MenuPrincipal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "game/frontend/GUIMenuConquistas.h"
#include "game/frontend/GUIMenuOptions.h"
#include "game/frontend/GUIMenuStats.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/online/ServicoOnline.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/PushNotificationsHelper.h"
#include "game/progression/SistemaConquistas.h"
#include "game/progression/SocialHelper.h"
#include "game/progression/Utilidades.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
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
  // The ride and visual menus are scene objects of their own; they are opened by name.
  for (SubMenuPrincipal* s : eng::GameObject::FindObjectsOfType<SubMenuPrincipal>(true)) {
    const std::string_view n = s->NomeDoMenu();
    if (n.find("Transportes") != std::string_view::npos) transportes.Reset(s);
    if (n.find("Visual") != std::string_view::npos || n.find("CustomizarZandorinho") != std::string_view::npos)
      menuVisual.Reset(s);
  }
  instancia.Reset(this);
  ReceptorOnline::DefinirBusca([]() -> ReceptorOnline* { return GetInstance(); });
}

// Only noted here; Update acts on it one step later.
void MenuPrincipal::Start() { iniciarJa_ = GameManager::TentouDeNovo(); }

void MenuPrincipal::Update() {
  // In the first frame's update, once every object of the scene has started (the run
  // controller builds its pools when it starts).
  if (!iniciarJa_) return;
  // Cleared before the call, so the automatic start happens once.
  iniciarJa_ = false;
  IniciarJogo();
}

void MenuPrincipal::OnDestroy() {
  // Another menu may have registered itself since; its entry must survive the destruction of this
  // one.
  if (instancia.get() == this) instancia.Reset();
}

void MenuPrincipal::IniciarJogo() {
  // Every run begins in a freshly built scene with its own seed, so its replay needs nothing
  // of what happened before it (the menu's idle time, earlier runs).
  ReplayRecorder& gravador = ReplayRecorder::Get();
  if (gravador.Instalado() && !gravador.Gravando() && !ReplayPlayer::Get().Ativo()) {
    GameManager::SetTentarDeNovo(true);
    eng::Engine::Get().LoadScene("Jogo");
    return;
  }
  if (gameManager) gameManager->Iniciar();
  for (eng::Ref<SubMenuPrincipal>* s : {&transportes, &menuOptions, &menuStats, &menuConquistas, &menuVisual})
    if (*s) eng::Destroy(s->get());
  eng::Destroy(this, GameManager::tentarDeNovo ? 2.0f : 0.0f);
}

eng::Rotina MenuPrincipal::SairDoJogoImediatamente() {
  // Set two frames ahead of the quit, which leaves time for drawing code to react to it.
  saindo = true;
  co_await eng::ProximoQuadro();
  co_await eng::ProximoQuadro();
  eng::Application::Quit();
}

void MenuPrincipal::AbrirSubMenu(std::string_view menu) {
  subMenuAberto = true;
  Utilidades::SomDeClique();
  // Points at the member reference rather than the submenu, so the code below can fill an empty
  // slot through the same choice.
  eng::Ref<SubMenuPrincipal>* alvo = menu == "MenuTransportes"  ? &transportes
                                     : menu == "MenuVisual"     ? &menuVisual
                                     : menu == "MenuOptions"    ? &menuOptions
                                     : menu == "MenuStats"      ? &menuStats
                                     : menu == "MenuConquistas" ? &menuConquistas
                                                                : nullptr;
  if (!alvo) return;
  if (*alvo) {
    // A submenu made before this menu could not find it then; it closes back to this one.
    (*alvo)->menuPrincipal.Reset(this);
    (*alvo)->SetEnabled(true);
    return;
  }
  // The options, stats and achievements menus live on this object from their first opening.
  if (alvo == &menuOptions) menuOptions.Reset(gameObject()->AddComponent<GUIMenuOptions>());
  if (alvo == &menuStats) menuStats.Reset(gameObject()->AddComponent<GUIMenuStats>());
  if (alvo == &menuConquistas) menuConquistas.Reset(gameObject()->AddComponent<GUIMenuConquistas>());
  // A ride or visual menu missing from the scene opens nothing: the main menu stays.
  if (!*alvo) subMenuAberto = false;
}

void MenuPrincipal::FecharSubMenu() {
  Utilidades::SomDeClique();
  subMenuAberto = false;
}

// Marks the game as rated and saves the profile; it has no waits.
eng::Rotina MenuPrincipal::AvaliarJogo() {
  PlayerInfo& p = PlayerInfo::GetPlayerInfo();
  p.jogoAvaliado = true;
  p.Salvar(true, false);
  co_return;
}

void MenuPrincipal::MaisJogos() {
  if (!linkMaisJogos.empty()) eng::Application::OpenURL(linkMaisJogos);
}

void MenuPrincipal::PegarBrinde() {
  eng::Ref<PlayerStatus> ps = playerStatus;
  auto creditar = [ps] {
    PlayerInfo& p = PlayerInfo::GetPlayerInfo();
    const int q = PushNotificationsHelper::GetQuantidade();
    if (PushNotificationsHelper::GetTipoDeBrinde() == TipoDeBrinde::ESMERALDAS) p.AddEsmeraldas(q);
    if (PushNotificationsHelper::GetTipoDeBrinde() == TipoDeBrinde::MOEDAS) p.AddMoedas(q);
    if (ps) ps->CarregarDados();
    p.Salvar(true, true);
    PushNotificationsHelper::ResetarBrinde();
  };
  // A gift from the service is credited only once the service has granted this claim (so a
  // second device cannot take it again); the notice stays up, "loading", meanwhile.
  if (ServicoOnline::Get().TemBrindeOnline())
    ServicoOnline::Get().ReivindicarBrinde(creditar);
  else
    creditar();
}

eng::Rotina MenuPrincipal::ConectarAoSocial() {
  ServicoOnline::Get().Entrar();
  co_await eng::ProximoQuadro();
  while (SocialHelper::Trabalhando()) co_await eng::ProximoQuadro();
}

// A stored best of 1200 is replaced by an incoming 1500 and kept against 900. An unknown board ID
// changes nothing. The profile is changed in memory; no save is made here.
void MenuPrincipal::RecebeuLeaderboard(std::string_view placarID, int score) {
  PlayerInfo& p = PlayerInfo::GetPlayerInfo();
  if (placarID == SocialHelper::GetCodigoPlacar(PlacaresSociais::MELHOR_PONTUACAO)) {
    if (score >= p.GetMaxPontos()) p.SetMaxPontos(score);
  } else if (placarID == SocialHelper::GetCodigoPlacar(PlacaresSociais::MELHOR_DISTANCIA)) {
    if (score >= p.GetMaxDistancia()) p.SetMaxDistancia(score);
  } else if (placarID == SocialHelper::GetCodigoPlacar(PlacaresSociais::PONTUACAO_TOTAL)) {
    if (score >= p.GetPontosTotais()) p.SetPontosTotais(score);
  } else if (placarID == SocialHelper::GetCodigoPlacar(PlacaresSociais::DISTANCIA_TOTAL)) {
    if (score >= p.GetDistanciaTotal()) p.SetDistanciaTotal(score);
  }
}

void MenuPrincipal::RecebeuAchievements(std::string_view msg) { SistemaConquistas::SincronizarConquistas(msg); }

}  // namespace game
