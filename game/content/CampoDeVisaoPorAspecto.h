#pragma once
// Holds the run camera's horizontal view at least as wide as at 9:16, the shape the track is
// framed for: on a taller phone the vertical field of view widens so the side lanes stay on
// screen; on wider screens (tablets) nothing changes.
#include "engine/core/Component.h"

namespace game {

class CampoDeVisaoPorAspecto : public eng::Behaviour {
 public:
  static constexpr float kAspectoReferencia = 9.0f / 16.0f;
  // The camera's field of view at 9:16; taken from the camera when this wakes up.
  float campoDeVisaoBase = 0.0f;

  // The vertical field of view (degrees) that keeps the horizontal one of `base` at 9:16 for
  // a screen of aspect `largura / altura`.
  static float Vertical(float base, float aspecto);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Aplicar();
};

}  // namespace game
