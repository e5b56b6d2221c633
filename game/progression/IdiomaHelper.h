#pragma once
// Switches a new profile to the device's language once, on its first active frame, and
// then removes its own object.
#include "engine/core/Component.h"
#include "engine/services/Application.h"

namespace game {

class IdiomaHelper : public eng::Behaviour {
 public:
  static constexpr const char* kModelo = "Misc/IdiomaHelper";
  // Registers the template kModelo when missing.
  static void RegistrarModelo();
  void Start() override;
  void AlterarIdioma(eng::SystemLanguage idiomaDoDispositivo);
};

}  // namespace game
