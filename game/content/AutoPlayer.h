#pragma once
// A bot that plays the run the way a player does: it looks down the three lanes with ray
// casts against the obstacles' layer, and answers with arrow keys and swipes pushed into the
// input queue. It reads only transforms and casts; it never calls into the game.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace game {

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
  int faixaAlvo_ = 1;
  float xAnterior_ = 0.0f;
  float yAnterior_ = 0.0f;
  float dxSwipe_ = 0.0f;
  float velocidade_ = 10.0f;
  float esperaFaixa_ = 0.0f;
  float esperaPulo_ = 0.0f;
  float tempo_ = 0.0f;
  bool apertouEspaco_ = false;
  // Pending key release and swipe steps, one per frame.
  eng::KeyCode soltar_ = eng::KeyCode::None;
  int passoSwipe_ = 0;
};

}  // namespace game
