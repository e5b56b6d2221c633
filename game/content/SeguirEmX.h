#pragma once
// Keeps an object level with a target along x, in steps, so one flat ground collider lies
// under the runner for ever without seams.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SeguirEmX : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> alvo;
  float passo = 100.0f;
  void Update() override;
};

}  // namespace game
