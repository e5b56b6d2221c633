#include "game/run/SombraDoJogador.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"

namespace game {

// A real shadow under a body going up gets smaller and fainter, never a wide smudge.
float SombraDoJogador::Fator(float altura) {
  const float h = altura > 0.0f ? altura : 0.0f;
  return 1.0f / (1.0f + h * 0.22f);
}

eng::Vector3 SombraDoJogador::Escala(const eng::Vector3& e, float altura) {
  const float f = Fator(altura);
  return {e.x * f, e.y * f, 1.0f};
}

void SombraDoJogador::Start() {
  escalaInicial = transform()->localScale();
  if (jogador) jogadorCollider = jogador->gameObject()->GetComponent<eng::CapsuleCollider>();
}

// After the movement of the frame, so the shadow never lags a frame behind.
void SombraDoJogador::LateUpdate() {
  if (!jogador) return;
  const eng::Vector3 j = jogador->position(), p = transform()->position();
  transform()->SetPosition({j.x, p.y, j.z});
  const float altura = j.y - p.y;
  transform()->SetLocalScale(Escala(escalaInicial, altura));
  if (material) material->color.a = opacidade * Fator(altura) * Fator(altura);
}

}  // namespace game
