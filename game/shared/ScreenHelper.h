#pragma once
// Watches the screen size: survives scene loads, records the width and height every second
// and has the shared layout follow a new size on the frame it appears.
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
  void Update() override;

 private:
  eng::Rotina Vigiar();
  void Registrar();
};

}  // namespace game
