#pragma once
// The end of a run: checks the achievements the run reached, pays their coins once and saves,
// plays the score theme, and after a second offers the results and the way on (play again or
// the menu, both through the between-runs scene). Its drawn form derives from it.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/progression/Conquista.h"
#include "game/progression/Placar.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class SistemaConquistas;
class TextosConquistas;
class PlayerInfo;

enum class TelasFimDeJogo : int { PLACARES = 0, CONQUISTAS = 1, CAMELO_BLINDADO = 2 };

class TelaDePontos : public eng::Behaviour {
 public:
  static constexpr const char* kCenaEntrePartidas = "Anuncios";
  static constexpr float kEsperaInterface = 1.0f;

  TelasFimDeJogo telaAtiva = TelasFimDeJogo::PLACARES;
  bool temProgressoCamelo = false;  // the armoured camel's page has no rules yet
  bool animandoProgresso = false, animouProgresso = false;
  int distanciaCorridaPeloCameloBlindado = 0;
  float experienciaCamelo = 0.0f;
  int nvCamelo = 0;
  Placar::Linhas placar{};
  eng::Ref<SistemaConquistas> sistemaConquistas;
  std::optional<std::vector<Conquista>> conquistas;
  eng::Ref<TextosConquistas> textosConquistas;
  int recompensa = 0;
  int iTelas = 0;
  PlayerInfo* playerInfo = nullptr;
  eng::AudioClip* audioProgressoDoCamelo = nullptr;
  eng::AudioClip* audioCameloLevelUp = nullptr;
  eng::Ref<eng::AudioSource> trilhaSonora;
  bool mostrarInterface = false;

  void Awake() override;
  void Start() override;
  // Keys and gamepads: Back goes to the menu, Jump to the next page or, on the last, replays.
  void Update() override;
  void OnDestroy() override;

  virtual eng::Rotina PrimeiroAtivo();
  virtual void ProximaTela();
  virtual void TelaAnterior();
  virtual void TentarDeNovo();
  virtual void VoltarAoMenu();

  // Whether ProximaTela would move from the page on show.
  bool TemProximaTela() const;
  // Whether the menu and replay buttons are offered (every page the run earned was seen).
  bool PodeSair() const { return iTelas == 0; }

 protected:
  void MarcarPagina() const;
  bool saindo_ = false;  // a scene load is on its way; further presses do nothing
};

}  // namespace game
