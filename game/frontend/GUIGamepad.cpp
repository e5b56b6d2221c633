/*
 * Moves a shared focus index through the button list that the current screen installs, and keeps
 * the focused name in step with it. Index changes end in Focar, which repairs the index before
 * copying the name.
 */
#include "game/frontend/GUIGamepad.h"

#include "engine/input/Input.h"

namespace game {

namespace {
void Focar() {
  const auto& l = GUIGamepad::arrayBotoesDisponiveis;
  int& i = GUIGamepad::indiceArrayBotoes;
  if (l.empty()) {
    i = 0;
    GUIGamepad::btAtivo.clear();
    return;
  }
  // An index outside the list goes to the first button, not the nearest end: 7 with six buttons
  // gives 0.
  if (i < 0 || i >= static_cast<int>(l.size())) i = 0;
  GUIGamepad::btAtivo = l[static_cast<size_t>(i)];
}
}  // namespace

void GUIGamepad::ZerarIndice() {
  indiceArrayBotoes = 0;
  Focar();
}

void GUIGamepad::SetIndice(int vl) {
  indiceArrayBotoes = vl;
  Focar();
}

void GUIGamepad::AlternarBotaoAtivo(int sentido) {
  const int n = static_cast<int>(arrayBotoesDisponiveis.size());
  if (n == 0) {
    Focar();
    return;
  }
  if (sentido > 0) indiceArrayBotoes = (indiceArrayBotoes + 1) % n;
  // With four buttons, going back from 0 gives 3.
  if (sentido < 0) indiceArrayBotoes = indiceArrayBotoes - 1 < 0 ? n - 1 : indiceArrayBotoes - 1;
  Focar();
}

void GUIGamepad::GetVerticalInput() {
  if (!eng::Input::GetButtonDown("Vertical")) return;
  const float v = eng::Input::GetAxis("Vertical");
  if (v > 0) AlternarBotaoAtivo(-1);
  if (v < 0) AlternarBotaoAtivo(1);
}

void GUIGamepad::GetInputs() {
  if (eng::Input::GetButtonDown("Horizontal")) {
    const float h = eng::Input::GetAxis("Horizontal");
    if (h > 0) AlternarBotaoAtivo(1);
    if (h < 0) AlternarBotaoAtivo(-1);
  }
  GetVerticalInput();
}

}  // namespace game
