#pragma once
// A timed trigger that draws every coin it touches towards a target (the character): coins
// behind close in at twice the target's speed, coins ahead at half of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class FalasZandorinho;

class AtrairMoedas : public eng::Behaviour {
 public:
  static constexpr int kVagas = 100;
  static constexpr float kRaioDeAtracao = 8.0f;
  static constexpr float kLongeDemais = 3.0f * kRaioDeAtracao;

  int indiceObjetos = 0;
  std::vector<eng::Ref<eng::GameObject>> objetosAtraidos;
  eng::Ref<eng::GameObject> alvo;
  bool atrair = false;
  bool tocarSom = true;
  float tempo = 0.0f;
  float tempoTotal = 0.0f;
  eng::Ref<FalasZandorinho> falasZandorinho;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // "AtrairMoedasAtivo": true while this behaviour is on.
  bool ReceiveMessage(std::string_view msg) override;

  virtual void Iniciar(float t, eng::GameObject* _alvo, eng::GameObject* _item);
  virtual eng::Rotina Atrair(eng::Ref<eng::GameObject> obj);
  bool Atraindo(const eng::GameObject* obj) const;
  virtual eng::Rotina TocarSom();
  virtual eng::Rotina PararDeAtrairEDestruir();

  // How far a coin at `coinX` moves this step towards a target at `alvoX` running at `v`.
  static float PassoDaMoeda(float coinX, float alvoX, float v, float dt);
};

}  // namespace game
