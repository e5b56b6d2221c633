#pragma once
// Holds a camera's horizontal view at least as wide as at 9:16, the shape the track and the
// menu are framed for: on a taller phone the vertical field of view widens so the side lanes
// (and the fans beside him in the menu) stay on screen; on wider screens (tablets) nothing
// changes. Whoever animates such a camera's view animates its 9:16 value (Base, SetBase).
#include "engine/core/Component.h"

namespace eng {
class Camera;
}

namespace game {

class CampoDeVisaoPorFormato : public eng::Behaviour {
 public:
  static constexpr float kFormatoReferencia = 9.0f / 16.0f;
  // The camera's field of view at 9:16; taken from the camera when this wakes up.
  float campoDeVisaoBase = 0.0f;

  // The vertical field of view (degrees) that keeps the horizontal one of `base` at 9:16 for
  // a screen of aspect `largura / altura`.
  static float Vertical(float base, float aspecto);
  // A camera's field of view at 9:16: its own when it has no CampoDeVisaoPorFormato.
  static float Base(const eng::Camera& c);
  // Sets it, and the camera's view for the screen it is on at once.
  static void SetBase(eng::Camera& c, float base);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Aplicar();
};

}  // namespace game
