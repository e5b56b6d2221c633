#include "game/run/SombraDoJogador.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"

namespace game {

eng::Vector3 SombraDoJogador::Escala(const eng::Vector3& e, float altura) {
  const float d = altura * 0.5f;
  return {e.x + d, e.y + d, 1.0f};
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
  transform()->SetLocalScale(Escala(escalaInicial, j.y - p.y));
}

}  // namespace game
