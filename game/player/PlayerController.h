#pragma once
// Base of every movement controller (on foot and each ride): reads the player's intent from
// keys and swipes, runs the three lanes with the eased lane change, the bounce-back and the
// push-back into bounds, the scripted jump, the ground checks and the movement sounds.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/InputMovimentacao.h"
#include "game/shared/ConstantesDaPista.h"

namespace eng {
class GameObject;
class Prefab;
class Rigidbody;
class AudioClip;
class Animation;
}  // namespace eng

namespace game {

class InterfaceDaPartida;
class PlayerStatus;

class PlayerController : public eng::Behaviour {
 public:
  // Lane state shared by whichever controller is attached, so a lane change continues
  // across a controller swap.
  static inline float zDestino = 0.0f;
  static inline bool mudarFaixa = false;
  static inline bool rebateu = false;
  static inline bool foraDosLimites = false;
  static inline float interpolacaoFaixa = 0.0f;
  static void Resetar();

  static constexpr float kLarguraFaixa = Pista::kLarguraFaixa;
  static constexpr float kLimiteFaixa = Pista::kLimiteFaixa;
  static constexpr float kDistanciaSwipe = 30.0f;  // pixels

  bool controlavel = false;
  eng::Ref<InterfaceDaPartida> gameManager;  // the run this character runs in
  eng::Ref<PlayerStatus> playerStatus;
  float multiplicadorEvasao = 1.0f;
  const eng::Prefab* modeloDoTransporte = nullptr;
  eng::Ref<eng::GameObject> meshPersonagem;
  eng::Ref<eng::GameObject> meshTransporte;
  bool rotacionarTransporte = false;
  eng::Ref<eng::GameObject> falasZandorinho;  // object of the voice-line player
  eng::Vector2 posInicialTouch{0, 0};
  bool finalizouSwipe = false;
  bool pular = false;
  eng::Ref<eng::Rigidbody> rbody;
  eng::Vector3 baseOffset{0, 0, 0};
  eng::AudioClip* somMudarFaixa = nullptr;
  eng::AudioClip* somPular = nullptr;
  float yInicial = 0.0f;
  float yDestino = 5.0f;
  float delayFlutuando = 0.5f;
  float interpolacaoPulo = 0.0f;
  float velPulo = 3.0f;
  float multiplicadorVelocidadePulo = 1.0f;

  // Overridable operations, in their order.
  virtual InputMovimentacao GetInpt();
  void Start() override;  // the set-up step; concrete controllers do theirs first
  virtual void TocarSom();
  virtual void TocarSomPulo();
  virtual void Animar() {}
  virtual bool Controlavel() const { return controlavel; }
  virtual void SetControlavel(bool vl) { controlavel = vl; }
  virtual void SetNovoZ(float vl);
  void Update() override;         // the base per-frame step
  void FixedUpdate() override {}  // the per-physics step, empty in the base
  virtual bool NoChao(const eng::Vector3& basePos) { return NoChao(basePos, 1.5f); }
  virtual bool NoChao(const eng::Vector3& basePos, float dist);
  virtual bool PodePular(const eng::Vector3& basePos) { return PodePular(basePos, 1.5f); }
  virtual bool PodePular(const eng::Vector3& basePos, float dist);
  virtual void Pular() {}
  // Whether this controller's jump rule would start a jump now (each ride has its own ray).
  virtual bool PodePularAgora() { return PodePular(PosicaoCorpo()); }
  virtual void Morrer();
  virtual void Reviver() {}
  virtual void Rebater(const eng::Vector3& posContato);
  void OnDestroy() override;  // the removal step: the ride model goes with the controller

  // The standard input step of every controller; false from `permitirFaixa` blocks lane changes.
  InputMovimentacao PassoDeEntrada(bool permitirFaixa = true);
  // The jump factor and hover at run speed `v` for this frame.
  static void AjustePulo(float v, float& fator, float& flutuacao);

 protected:
  eng::Vector3 PosicaoCorpo() const;
  void MoverCorpo(const eng::Vector3& p);
  void SetGravidade(bool on);
  // A ride's jump: gravity off and the rise counted from where the body is now.
  void IniciarPuloNoAr();
  // Cross-fades the rider into his clip on this ride (the magnet one while he holds it);
  // false while his model has no animation yet.
  bool AnimarCavaleiro(eng::Ref<eng::Animation>& anim, const char* clip, const char* clipComIma);
  void GirarModelos(float yaw);
  void GirarModelosPara(float yawAlvo, float fracao);
};

}  // namespace game
