#pragma once
// The on-foot controller: the start of every run and the fallback when a ride is lost. Adds
// the on-foot capsule, the somersault jump, the side-jump clips and the death and revive clips.
#include "engine/core/Coroutine.h"
#include "game/player/PlayerController.h"

namespace eng {
class Animation;
}

namespace game {

class ZandorinhoController : public PlayerController {
 public:
  bool morreu = false;
  eng::Ref<eng::Animation> animacao;
  bool animandoTrocaFaixa = false;

  void SetControlavel(bool vl) override;
  void Start() override;
  void Pular() override;
  void Update() override;
  void Animar() override;
  void Reviver() override;
  void Morrer() override;

  virtual eng::Rotina Animar(bool naFila);
  virtual eng::Rotina AnimSaltoEsquerda();
  virtual eng::Rotina AnimSaltoDireita();
  void OnCollisionEnter(const eng::Collision& c) override;
  virtual void AnimacaoPulo();

 protected:
  bool CorrendoTocando() const;
  void CrossFade(const char* clip, float tempo = 0.3f);
};

}  // namespace game
