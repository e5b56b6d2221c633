#pragma once
// The options submenu drawn: sound, vibration and economy-mode sliders, the language row
// with its arrows, the accessibility page, the credits and the back button. A gamepad moves between the rows with
// "Vertical" and changes the focused one with "Horizontal".
#include <memory>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "game/frontend/MenuOptions.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class Textos;

class GUIMenuOptions : public MenuOptions {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  Textos* textos = nullptr;

  // Build settings shown in the credits.
  static constexpr const char* kTitulo = "Zandorinho";
  static constexpr const char* kCreditoDoAutor = "Zandorinho Studio\n2026 ";

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // Sets the slider (or turns the language) named `_bt` toward `sentido`, then applies.
  virtual eng::Rotina MudarValorSlider(float sentido, std::string_view _bt);

 private:
  bool soltou_ = false;
  void DesenharLinha(float yRegra, float ySlider, const char* nome, int texto, float& campo);
  void DesenharPaginaPrincipal();
  // Subtitles, reduced motion, larger text, one-hand taps and (off phones) the run's keys.
  void DesenharPaginaAcessibilidade();
};

}  // namespace game
