#pragma once
// The ride menu as drawn: the compact wallet, the "<<" / ">>" browser, the ride's name and
// dodge bonus, the action button and the back button. Arrow keys and a gamepad browse too.
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "game/frontend/MenuTransportes.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class Textos;

class GUITransportes : public MenuTransportes {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  std::string btAtivo;
  Textos* textos = nullptr;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // Gamepad action on the named button: "btUsar" mounts, "btComprar" buys.
  virtual eng::Rotina AcionarBotao(std::string _bt);
};

}  // namespace game
