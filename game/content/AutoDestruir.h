#pragma once
// Destroys its object a while after it first runs: bursts of debris and broken obstacles
// that must not pile up when nothing else clears them.
#include "engine/core/Component.h"

namespace game {

class AutoDestruir : public eng::Behaviour {
 public:
  float segundos = 2.0f;
  void Start() override;
};

}  // namespace game
