#pragma once
// A bot that plays the run the way a player does: it looks down the three lanes with ray
// casts against the obstacles' layer, and answers with arrow keys and swipes pushed into the
// input queue. It reads transforms, casts and, on a ride, the ride's jump rule; it acts only
// through input.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace game {

class PlayerController;

class AutoPlayer : public eng::Behaviour {
 public:
  // What lies ahead in one lane.
  struct Faixa {
    float distancia;    // from the character's x to the obstacle's near face; large when clear
    float altura;       // top of that obstacle
    float moeda;        // distance to the first coin ahead; large when none
    float item = 1e4f;  // distance to the first power-up (magnet, latifa, emerald, ride box)
  };
  static constexpr float kLonge = 1e4f;
  static constexpr float kAlturaPulavel = 2.6f;
  // Standing this long after running means the run is over (the revive prompt lasts four
  // seconds and the fans take two more): time to play again.
  static constexpr float kFimDaPartida = 8.0f;
  static constexpr float kRepetirJogar = 2.0f;

  void Start() override;
  void Update() override;

  // The lane to head for and whether to jump now, from what the casts saw. `atual` is the
  // lane index the character is in or heading for, `v` the run speed.
  struct Decisao {
    int faixa;
    bool pular;
  };
  static Decisao Decidir(const Faixa (&faixas)[3], int atual, float v, bool noChao);

 private:
  Faixa Olhar(float x, float z) const;
  void Tecla(eng::KeyCode k);
  // A swipe to the side (-1 left, +1 right), one step per frame.
  void Swipe(float dx);
  void Entregar();

  eng::Ref<eng::Transform> jogador_;
  eng::Ref<PlayerController> controlador_;  // the attached movement controller, refetched after a swap
  int faixaAlvo_ = 1;
  float xAnterior_ = 0.0f;
  float yAnterior_ = 0.0f;
  float dxSwipe_ = 0.0f;
  float velocidade_ = 10.0f;
  float esperaFaixa_ = 0.0f;
  float esperaPulo_ = 0.0f;
  float tempo_ = 0.0f;
  bool apertouEspaco_ = false;
  bool correu_ = false;
  float parado_ = 0.0f;
  float esperaJogar_ = 0.0f;
  // Pending key release and swipe steps, one per frame.
  eng::KeyCode soltar_ = eng::KeyCode::None;
  int passoSwipe_ = 0;
};

}  // namespace game
