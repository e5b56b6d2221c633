/*
 * Snaps the object's x to the multiple of passo nearest the target: with passo 100, target x 149
 * gives 100 and 151 gives 200.
 */
#include "game/content/SeguirEmX.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace game {

void SeguirEmX::Update() {
  eng::Transform* t = alvo.get();
  if (!t) return;
  const float x = std::round(t->position().x / passo) * passo;
  eng::Vector3 p = transform()->position();
  if (p.x != x) transform()->SetPosition({x, p.y, p.z});
}

}  // namespace game
