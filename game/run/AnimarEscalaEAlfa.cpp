/*
 * Adds the same amount to all three scale axes each frame, so growth is linear, not proportional.
 */
#include "game/run/AnimarEscalaEAlfa.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void AnimarEscalaEAlfa::Update() {
  if (velEscala == 0.0f) return;
  const float d = velEscala * eng::Time::deltaTime;
  transform()->SetLocalScale(transform()->localScale() + eng::Vector3{d, d, d});
}

}  // namespace game
