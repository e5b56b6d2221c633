#pragma once
// The drawn pause menu: the "Game paused" panel with resume, give up, the sound toggle and on
// phones the vibration toggle, or the give-up confirmation; and the pause button's icons.
#include <memory>

#include "engine/core/Object.h"
#include "game/run/MenuInGame.h"

namespace eng {
class GameObject;
class GUISkin;
}  // namespace eng

namespace game {

class GUIRects;
class Textos;

class GUIMenuInGame : public MenuInGame {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  Textos* textos = nullptr;
  eng::Ref<eng::GameObject> labelPause;  // the pause icon on the button
  eng::Ref<eng::GameObject> labelPlay;   // the play icon
  eng::Ref<eng::GameObject> bgPausa;     // dims the run behind the panel

  void Start() override;
  void OnGUI() override;
  void GerenciaUI() override;

  // The vibration toggle exists only where the device can buzz.
  static bool TemVibracao();
};

}  // namespace game
