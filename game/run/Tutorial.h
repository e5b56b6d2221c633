#pragma once
// The swipe hints for new players: an arrow slides left, one right, one up, once per run.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace eng {
class CanvasImage;
}

namespace game {

class Tutorial : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasImage> esquerda, direita, cima;
  float velocidadeAnim = 5.0f;
  static constexpr float kCurso = 200.0f;  // canvas units each arrow slides to

  void Start() override;
  // "Iniciar", from the run controller when the run begins for a player who is still new.
  bool ReceiveMessage(std::string_view msg) override;
  virtual eng::Rotina Iniciar();
  bool iniciado = false;

 private:
  static void Mostrar(eng::CanvasImage* img, bool v);
};

}  // namespace game
