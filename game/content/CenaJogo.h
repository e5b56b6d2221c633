#pragma once
// The game scene "Jogo": the idle street with the standing character, the fans and the
// cameras, the run controller with its authored fields, the destroyer, the ground, the
// light and the HUD canvas. Registered by name; the engine loads it case-insensitively.
namespace game {

class CenaJogo {
 public:
  static constexpr const char* kNome = "Jogo";
  // Registers the scene builder (the templates must be registered first).
  static void Registrar();
  // Builds the scene into the current world.
  static void Construir();
};

}  // namespace game
