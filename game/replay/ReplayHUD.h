#pragma once
// The small HUD over a replay being watched: "Replay", the speed, and buttons for 1x, 2x, 4x
// and skipping to the end. It takes no part in the replayed run (its touches never reach it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ReplayHUD : public eng::Behaviour {
 public:
  static void Criar();
  static void Destruir();
  // A touch released at `pixel` (origin bottom-left): a HUD button, or nothing.
  static void Toque(eng::Vector2 pixel);
  void OnGUI() override;

 private:
  static float Escala();
};

}  // namespace game
