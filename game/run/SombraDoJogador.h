#pragma once
// The character's blob shadow: follows him along the ground and widens by half his height
// above it, so a jump's landing spot stays readable.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class CapsuleCollider;
class Transform;
}  // namespace eng

namespace game {

class SombraDoJogador : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> jogador;

  void Start() override;
  void LateUpdate() override;

  // The shadow's scale for a character `altura` above it, from its scale at rest.
  static eng::Vector3 Escala(const eng::Vector3& escalaInicial, float altura);

 private:
  eng::Vector3 escalaInicial{1, 1, 1};
  eng::Ref<eng::CapsuleCollider> jogadorCollider;
};

}  // namespace game
