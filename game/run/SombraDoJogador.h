#pragma once
// The character's blob shadow: follows him along the ground and shrinks and fades as he rises,
// so a jump's landing spot stays readable and the shadow never turns into a smudge.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class CapsuleCollider;
class Material;
class Transform;
}  // namespace eng

namespace game {

class SombraDoJogador : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> jogador;
  // The disc's own material, faded with the height (optional), and its alpha at rest.
  std::shared_ptr<eng::Material> material;
  float opacidade = 1.0f;

  void Start() override;
  void LateUpdate() override;

  // The shadow's scale for a character `altura` above it, from its scale at rest.
  static eng::Vector3 Escala(const eng::Vector3& escalaInicial, float altura);
  // Size (and square root of the opacity) left at that height: 1 on the ground, less above.
  static float Fator(float altura);

 private:
  eng::Vector3 escalaInicial{1, 1, 1};
  eng::Ref<eng::CapsuleCollider> jogadorCollider;
};

}  // namespace game
