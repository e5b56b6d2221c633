#pragma once
// Scrolls the main texture of the object's renderer (light beams, flowing dust).
#include "engine/core/Component.h"

namespace game {

class AnimarUV : public eng::Behaviour {
 public:
  float uvX = 0.0f;  // texture units per second
  float uvY = 0.0f;
  void Update() override;
};

}  // namespace game
