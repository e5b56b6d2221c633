#pragma once
// Watches the screen size: survives scene loads and records the width and height every second.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class ScreenHelper : public eng::Behaviour {
 public:
  int32_t larguraTela = 0;
  int32_t alturaTela = 0;

  void Awake() override;
  void Start() override;

 private:
  eng::Rotina Vigiar();
  void Registrar();
};

}  // namespace game
