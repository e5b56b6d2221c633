#pragma once
// The frame-rate readout (--show-fps): a smoothed frame time shown as whole frames per second.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class CanvasText;
}

namespace game {

class MostrarFPS : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasText> textoLab;

  void Update() override;
  // The smoothed frame time after a frame of `dt` seconds.
  static float Suavizar(float deltaTime, float dt) { return deltaTime + (dt - deltaTime) * 0.1f; }
  // Frames per second rounded up; 0 before any time has passed.
  static int Quadros(float deltaTime);
  const std::string& Texto() const { return texto; }

 private:
  float deltaTime = 0.0f;
  std::string texto;
  int mostrado_ = -1;
};

}  // namespace game
