#include "game/run/MenuInGame.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/CanvasButton.h"
#include "engine/input/Input.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/GameInfo.h"
#include "game/progression/Opcoes.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GameManager.h"
#include "game/shared/EstadoDaFrente.h"

namespace game {

void MenuInGame::Pausar() {
  if (!menuInGame || pausado) return;
  pauseExterno = true;
  menuInGame->PauseToggle();
}

void MenuInGame::Retomar() {
  if (pausado && menuInGame) menuInGame->PauseToggle();
}

void MenuInGame::Start() {
  opcoes = &Opcoes::GetOpcoes();
  menuInGame = this;
  desistindo = desistiu = false;
  inicializado = true;
  if (botaoPause) {
    eng::Ref<MenuInGame> eu = this;
    botaoPause->onClick = [eu] {
      if (eu) eu->BtPausarEvent();
    };
  }
}

void MenuInGame::Update() {
  if (!GameInfo::UtilizandoGamepad() && eng::Input::GetButtonDown("Back")) PauseToggle();
}

void MenuInGame::OnApplicationPause(bool pausa) {
  // Only a live menu pauses: a disabled one (before the run or after it) has nothing to stop.
  if (pausa && !pausado && inicializado && isActiveAndEnabled()) PauseToggle();
}

void MenuInGame::RestaurarEstado() {
  pausado = false;
  pauseExterno = false;
  eng::Time::timeScale = 1.0f;
  eng::AudioListener::SetPause(!Opcoes::GetOpcoes().GetAudio());
  EstadoDaFrente::Fechar("pause");
}

void MenuInGame::OnDestroy() {
  // Destroyed while paused (the run ended, a scene loaded): never leave the game frozen.
  if (pausado) RestaurarEstado();
  if (menuInGame == this) menuInGame = nullptr;
}

void MenuInGame::PauseToggle() {
  if (!inicializado) return;
  pausado = !pausado;
  PlayerController* pc = PlayerInfo::GetPlayerController();
  if (pausado) {
    controlavelAntesDaPausa_ = pc && pc->Controlavel();
    if (pc) pc->SetControlavel(false);
    if (!pauseExterno) {
      eng::AudioListener::SetPause(true);
      if (somDePausa) {
        somDePausa->SetIgnoreListenerPause(true);
        somDePausa->Play();
      }
      EstadoDaFrente::Abrir("pause");
    }
    eng::Time::timeScale = kEscalaPausado;
  } else {
    // Sound switched off in the options stays held (that is how the options silence it).
    eng::AudioListener::SetPause(opcoes && !opcoes->GetAudio());
    eng::Time::timeScale = 1.0f;
    PlayerStatus* ps = PlayerStatus::GetInstance();
    const bool morrendo = ps && (ps->Morrendo() || ps->EstaMorto());
    if (pc && !morrendo && controlavelAntesDaPausa_) pc->SetControlavel(true);
    const bool eraExterno = pauseExterno;
    pauseExterno = false;
    // A confirmation left open must not greet the next pause.
    desistindo = false;
    if (somDePausa && !eraExterno) {
      somDePausa->SetIgnoreListenerPause(true);
      somDePausa->Play();
    }
    if (botaoPause) botaoPause->gameObject()->SetActive(true);
    EstadoDaFrente::Fechar("pause");
  }
  GerenciaUI();
}

void MenuInGame::AudioToggle() {
  if (!opcoes) return;
  opcoes->SetAudio(!opcoes->GetAudio());
  // Switching sound on releases the listener; the game is still paused, so hold it again.
  if (Pausado()) eng::AudioListener::SetPause(true);
  SalvarOpcoes();
}

void MenuInGame::VibrarToggle() {
  if (!opcoes) return;
  opcoes->SetVibrar(!opcoes->GetVibrar());
  SalvarOpcoes();
}

void MenuInGame::SalvarOpcoes() {
  // The options live in the profile; a run given up afterwards must not lose the choice.
  PlayerInfo::GetPlayerInfo().Salvar(true, false);
}

eng::Rotina MenuInGame::SairDaPartida() {
  desistiu = true;
  PauseToggle();
  GameManager::SetTentarDeNovo(false);
  co_await eng::ProximoQuadro();
  eng::Engine::Get().LoadScene("Jogo");
}

}  // namespace game
