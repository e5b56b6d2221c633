#pragma once
// The classes of the run's voice, magnet, effects and tutorial, registered by name, and what
// they add to the --report: the magnet, latifas, items, voice requests and sound starts in
// "run", and the GUI layout with the last pass's controls in "gui".
#include <nlohmann/json.hpp>

namespace game {

class RegistroDosEfeitosDaPartida {
 public:
  static void Registrar();
  static void Acrescentar(nlohmann::ordered_json& run);
  static nlohmann::ordered_json Gui();
};

}  // namespace game
