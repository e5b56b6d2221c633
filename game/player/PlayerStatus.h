#pragma once
// The per-run state of the player: counters, distance, what a collision means (a line, a
// bounce, the loss of a ride, or dying), the controller swap by class name, the dying state
// with the revive for emeralds, the score and the hand-over of the results to the profile.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/TipoDeFalaZandorinho.h"

namespace eng {
class Camera;
class AudioClip;
class Prefab;
class Rigidbody;
class GameObject;
}  // namespace eng

namespace game {

class InterfaceDaPartida;
class PlayerController;
class PlayerHUD;
class PlayerInfo;

class PlayerStatus : public eng::Behaviour {
 public:
  static inline eng::Ref<PlayerStatus> instance;
  static PlayerStatus* GetInstance() { return instance.get(); }

  static constexpr const char* kControladorAPe = "ZandorinhoController";

  int esmeraldas = 0;
  int esmeraldasColetadas = 0;
  int moedas = 0;
  int moedasColetadas = 0;
  int latifas = 0;
  int itensColetados = 0;
  int maxEsmeraldas = 0, maxMoedas = 0, maxLatifas = 0, maxDistancia = 0;
  eng::Vector3 posInicial{0, 0, 0};
  eng::Vector3 posQueReviveu{0, 0, 0};
  eng::Ref<PlayerHUD> playerHUD;
  eng::Ref<PlayerController> playerController;
  eng::Ref<InterfaceDaPartida> gameManager;   // the run, installed by it through SetGameManager
  PlayerInfo* playerInfo = nullptr;           // the process-wide profile
  eng::Ref<eng::GameObject> falasZandorinho;  // object of the voice-line player
  bool morreu = false;
  bool morrendo = false;
  bool revivendo = false;
  bool foiSalvo = false;
  int custoParaSalvar = 1;
  int esmeraldasDescontadas = 0;
  bool ignorarObstaculos = false;
  bool temIma = false;
  eng::AudioClip* somDeReviver = nullptr;
  const eng::Prefab* raioDeReviver = nullptr;
  const eng::Prefab* esferaDeReviver = nullptr;
  int filtroLineCastObs = ~0;  // layer mask of the side-hit line cast
  eng::Ref<eng::Camera> cameraJogo;
  std::string nomeControlador;  // class name of the attached controller
  int revividas = 0;            // revives in this run
  int transportesMontados = 0;  // rides mounted in this run

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const eng::Collision& c) override;

  // Counters and distance.
  int GetMoedas() const { return eng::Mathf::SaturateToInt(static_cast<long long>(moedas) + moedasColetadas); }
  void AddMoeda() { ++moedasColetadas; }
  int GetEsmeraldas() const {
    return eng::Mathf::SaturateToInt(static_cast<long long>(esmeraldas) + esmeraldasColetadas);
  }
  void AddEsmeralda() { ++esmeraldasColetadas; }
  int GetLatifas() const { return latifas; }
  void AddLatifa() { ++latifas; }
  float GetDistanciaPercorrida() const;
  int GetDistanciaPercorridaEmInt() const;
  int GetDistanciaPercorridaSemReviver() const;
  int GetMelhores(std::string_view tipo) const;
  virtual void CarregarDados();

  bool EstaMorto() const { return morreu; }
  bool Morrendo() const { return morrendo; }
  bool Revivendo() const { return revivendo; }
  int GetCustoParaSalvar() const { return custoParaSalvar; }
  int GetEsmeraldasDescontadas() const { return esmeraldasDescontadas; }
  bool TemIma() const { return temIma; }
  void SetTemIma(bool vl);
  void SetIgnorarObstaculos(bool vl) { ignorarObstaculos = vl; }
  void SetGameManager(InterfaceDaPartida* g);
  PlayerController* GetPlayerController() const;

  // Run flow.
  virtual void Iniciar();
  virtual eng::Rotina AtrasoInicial();
  // Attaches the controller of the named class; an unknown name keeps the one on foot.
  virtual void SetPlayerController(std::string_view pc, bool destruirObstaculos);
  virtual void ProcessarDados();
  virtual int CalcularPontos() const;
  virtual void Morreu();
  virtual eng::Rotina SalvarJogador(bool comEsmeralda);
  virtual void NaoSalvar() { morrendo = false; }
  // The hit routine for an obstacle run into frontally.
  virtual eng::Rotina Colidiu(eng::Ref<eng::GameObject> obstaculo);
  void SinalizarBatida();

  // The score of a run, as CalcularPontos computes it.
  static int Pontos(int itens, int moedasDaPartida, int latifasDaPartida, float distancia);
  // Rounds to the nearest integer, halves to the even neighbour.
  static int ArredondarPar(float v);

 protected:
  eng::Rigidbody* Corpo() const;
  eng::Vector3 PosicaoCorpo() const;
  void Falar(ModoDeFala modo, TipoDeFalaZandorinho fala);
};

}  // namespace game
