#include "game/shared/ScreenHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"

namespace game {

void ScreenHelper::Awake() { eng::DontDestroyOnLoad(gameObject()); }

void ScreenHelper::Start() {
  Registrar();
  StartCoroutine(Vigiar(), "Vigiar");
}

void ScreenHelper::Registrar() {
  larguraTela = eng::Screen::width;
  alturaTela = eng::Screen::height;
}

eng::Rotina ScreenHelper::Vigiar() {
  for (;;) {
    Registrar();
    co_await eng::EsperarTempoReal(1.0f);
  }
}

}  // namespace game
