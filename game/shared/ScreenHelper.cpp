#include "game/shared/ScreenHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "game/shared/GUIRects.h"

namespace game {

void ScreenHelper::Awake() { eng::DontDestroyOnLoad(gameObject()); }

void ScreenHelper::Start() {
  Registrar();
  StartCoroutine(Vigiar(), "Vigiar");
}

void ScreenHelper::Update() {
  // Before this frame's GUI passes, so no screen draws or hit-tests with the old size.
  GUIRects::AcompanharTela();
}

void ScreenHelper::Registrar() {
  larguraTela = eng::Screen::width;
  alturaTela = eng::Screen::height;
  // A phone turned, a browser bar folded away: the screens' layout follows the safe area.
  GUIRects::AcompanharAreaSegura();
}

eng::Rotina ScreenHelper::Vigiar() {
  for (;;) {
    Registrar();
    co_await eng::EsperarTempoReal(1.0f);
  }
}

}  // namespace game
