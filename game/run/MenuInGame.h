#pragma once
// The pause of a run: the state any part can ask about (static, it outlives the scene) and
// the actions of the pause panel. Pausing freezes game time (scale 1e-7), holds every sound
// but the pause sound and takes control away from the character; its drawn form derives.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class CanvasButton;
}  // namespace eng

namespace game {

class Opcoes;

class MenuInGame : public eng::Behaviour {
 public:
  static inline bool pausado = false;
  // The pause came through Pausar() from outside: sound goes on and no panel shows.
  static inline bool pauseExterno = false;
  static inline eng::Ref<MenuInGame> menuInGame;
  static constexpr float kEscalaPausado = 1e-7f;

  Opcoes* opcoes = nullptr;
  bool desistindo = false;
  bool desistiu = false;
  // Its own source, never the music's: holding the listener must silence the music.
  eng::Ref<eng::AudioSource> somDePausa;
  bool inicializado = false;
  eng::Ref<eng::CanvasButton> botaoPause;

  // Paused by the player (an external pause does not count).
  static bool Pausado() { return pausado && !pauseExterno; }
  static void Pausar();
  static void Retomar();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pausa) override;

  virtual void PauseToggle();
  virtual void AudioToggle();
  virtual void VibrarToggle();
  virtual void Desistir() { desistindo = true; }
  virtual void CancelarDesistencia() { desistindo = false; }
  virtual eng::Rotina SairDaPartida();
  virtual void RecomecarPartida() {}
  virtual void GerenciaUI() {}
  virtual void BtPausarEvent() { PauseToggle(); }

 protected:
  // Whether the character had control when the pause began; resuming gives back only that,
  // so a pause in the start delay or the ride banner does not hand control over early.
  bool controlavelAntesDaPausa_ = false;
  // Brings time, sound and the static state back to running, whatever happened while paused.
  static void RestaurarEstado();
  static void SalvarOpcoes();
};

}  // namespace game
