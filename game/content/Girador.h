#pragma once
// Spins a pickup's model about the vertical and lets it bob, so coins and boxes catch the
// eye on every ground. Moves only the model child, never the pickup's collider.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Girador : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> alvo;
  float grausPorSegundo = 180.0f;
  float amplitude = 0.0f;   // bob height, units
  bool girar = true;        // off: only bob (a figure that must keep facing the runner)
  float frequencia = 1.5f;  // bobs per second
  // When set, the model is only moved while this component lives (the magnet stops
  // spinning once it is collected and held).
  eng::Ref<eng::Component> enquantoExistir;
  bool usarCondicao = false;

  void Update() override;

 private:
  float angulo_ = 0.0f;
  float fase_ = 0.0f;
  float yBase_ = 0.0f;
  bool iniciado_ = false;
};

}  // namespace game
