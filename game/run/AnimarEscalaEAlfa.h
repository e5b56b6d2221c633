#pragma once
// Grows its object steadily (the revive's burst of light).
#include "engine/core/Component.h"

namespace game {

class AnimarEscalaEAlfa : public eng::Behaviour {
 public:
  float velEscala = 0.0f;  // scale units per second
  float velAlfa = 0.0f;    // kept for the scenes that set it; the fade is the material's
  void Update() override;
};

}  // namespace game
