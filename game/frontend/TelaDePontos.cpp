/*
 * Runs the end of a run in two phases. PrimeiroAtivo collects, pays and saves the rewards, changes
 * the music and waits; only then does mostrarInterface let Update read keys and MarcarPagina
 * report the page. conquistas decides which pages exist, iTelas counts the earned pages not yet
 * seen and holds back PodeSair, and saindo_ lets a single exit through.
 */
#include "game/frontend/TelaDePontos.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/localization/TextosConquistas.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/SistemaConquistas.h"
#include "game/progression/Utilidades.h"
#include "game/run/GameManager.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

void TelaDePontos::Awake() {
  SistemaConquistas* sc = gameObject()->GetComponent<SistemaConquistas>();
  if (!sc) sc = gameObject()->AddComponent<SistemaConquistas>();
  sistemaConquistas = sc;
  textosConquistas = sc->GetTextosConquistas();
  placar = Placar::GetPlacarFinal();
  telaAtiva = TelasFimDeJogo::PLACARES;
  // Without a game manager trilhaSonora stays empty, and PrimeiroAtivo then skips the music.
  if (GameManager* gm = GameManager::GetGameManager()) trilhaSonora = gm->Musica();
}

void TelaDePontos::Start() { StartCoroutine(PrimeiroAtivo(), "PrimeiroAtivo"); }

eng::Rotina TelaDePontos::PrimeiroAtivo() {
  playerInfo = &PlayerInfo::GetPlayerInfo();
  if (sistemaConquistas) conquistas = sistemaConquistas->ChecarSeConquistou();
  if (conquistas) {
    // ChecarSeConquistou records each achievement as reached, so these coins are paid once.
    for (const Conquista& c : *conquistas) recompensa += c.premio;
    // One more page to see: PodeSair is false until ProximaTela brings the count back to 0.
    iTelas += 1;
    playerInfo->AddMoedas(recompensa);
  }
  audioProgressoDoCamelo = eng::AudioClip::Load("Audio/Interface/camelo_ganhando_xp");
  audioCameloLevelUp = eng::AudioClip::Load("Audio/Interface/camelo_level_up");
  // Saves after AddMoedas so the reward is in the profile, and before the wait so leaving early
  // cannot lose it.
  playerInfo->Salvar(true, true);
  if (eng::AudioSource* m = trilhaSonora.get()) {
    m->Stop();
    m->SetClip(eng::AudioClip::Load("Audio/Interface/trilha_tela_de_pontos"));
    m->SetVolume(0.6f);
    m->SetPitch(1.0f);
    m->SetLoop(true);  // a full track: it loops for as long as the player reads the scores
    m->Play();
  }
  co_await eng::Esperar(kEsperaInterface);
  // Must be set before MarcarPagina, which does nothing while it is false.
  mostrarInterface = true;
  EstadoDaFrente::Abrir("score");
  MarcarPagina();
}

void TelaDePontos::Update() {
  if (!mostrarInterface || saindo_) return;
  if (eng::Input::GetButtonDown("Back")) {
    VoltarAoMenu();
  } else if (eng::Input::GetButtonDown("Jump")) {
    // With achievements and no camel progress, the first Jump opens CONQUISTAS (iTelas 1 to 0) and
    // the second replays.
    if (TemProximaTela())
      ProximaTela();
    else if (PodeSair())
      TentarDeNovo();
  }
}

void TelaDePontos::OnDestroy() { EstadoDaFrente::Fechar("score"); }

bool TelaDePontos::TemProximaTela() const {
  switch (telaAtiva) {
    case TelasFimDeJogo::PLACARES:
      return conquistas.has_value() || temProgressoCamelo;
    case TelasFimDeJogo::CONQUISTAS:
      return temProgressoCamelo;
    default:
      return false;
  }
}

void TelaDePontos::MarcarPagina() const {
  if (mostrarInterface) EstadoDaFrente::Get().page = static_cast<int>(telaAtiva);
}

void TelaDePontos::ProximaTela() {
  if (!TemProximaTela()) return;
  if (telaAtiva == TelasFimDeJogo::PLACARES && conquistas)
    telaAtiva = TelasFimDeJogo::CONQUISTAS;
  else
    telaAtiva = TelasFimDeJogo::CAMELO_BLINDADO;
  Utilidades::SomDeClique();
  // Stops at 0 because TelaAnterior does not raise the count: going back and forward again would
  // otherwise give -1, and PodeSair needs exactly 0.
  if (iTelas > 0) --iTelas;
  MarcarPagina();
}

void TelaDePontos::TelaAnterior() {
  if (telaAtiva == TelasFimDeJogo::CONQUISTAS) {
    telaAtiva = TelasFimDeJogo::PLACARES;
  } else if (telaAtiva == TelasFimDeJogo::CAMELO_BLINDADO) {
    // Skips CONQUISTAS when the run earned none, mirroring ProximaTela.
    telaAtiva = conquistas ? TelasFimDeJogo::CONQUISTAS : TelasFimDeJogo::PLACARES;
  } else {
    return;
  }
  Utilidades::SomDeClique();
  MarcarPagina();
}

void TelaDePontos::TentarDeNovo() {
  if (saindo_) return;
  saindo_ = true;
  Utilidades::SomDeClique();
  // Both exits load the same scene, so this flag is what tells a replay from a return to the menu;
  // it is set before the load.
  GameManager::SetTentarDeNovo(true);
  eng::Engine::Get().LoadScene(kCenaEntrePartidas);
}

void TelaDePontos::VoltarAoMenu() {
  if (saindo_) return;
  saindo_ = true;
  Utilidades::SomDeClique();
  GameManager::SetTentarDeNovo(false);
  eng::Engine::Get().LoadScene(kCenaEntrePartidas);
}

}  // namespace game
