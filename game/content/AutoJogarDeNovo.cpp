/*
 * Taps the next button, or the replay one if that is absent, once either has been on screen for
 * the pause. Unscaled time keeps the wait running when the game's time is slowed or stopped.
 */
#include "game/content/AutoJogarDeNovo.h"

#include "engine/core/Time.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/Input.h"

namespace game {

void AutoJogarDeNovo::Update() {
  auto alvo = eng::GuiTest::ScreenPointOf("btProximo");
  if (!alvo) alvo = eng::GuiTest::ScreenPointOf("btJogarDeNovo");
  if (!alvo) {
    vendo_ = 0.0f;
    return;
  }
  vendo_ += eng::Time::unscaledDeltaTime;
  if (vendo_ < kPausaParaLer) return;
  vendo_ = 0.0f;
  eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, *alvo, eng::KeyCode::None});
  eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, *alvo, eng::KeyCode::None});
}

}  // namespace game
