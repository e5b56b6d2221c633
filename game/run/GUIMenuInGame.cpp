/*
 * Draws the pause panel in immediate mode and keeps the pause button's icons in step with the
 * pause state. Start runs the base class first, then fetches the skin, layout and texts that OnGUI
 * draws with. Drawing and input share one pass: a button that returns true calls its handler on
 * the spot.
 */
#include "game/run/GUIMenuInGame.h"

#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/services/Application.h"
#include "game/localization/Textos.h"
#include "game/progression/Opcoes.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

bool GUIMenuInGame::TemVibracao() { return eng::Device::hasVibrationMotor(); }

void GUIMenuInGame::Start() {
  MenuInGame::Start();
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  textos = &Textos::GetInstance();
  GerenciaUI();
}

void GUIMenuInGame::GerenciaUI() {
  // With pauseExterno set, the button keeps its pause icon and the backdrop stays off, even while
  // pausado is true.
  const bool p = pausado && !pauseExterno;
  if (labelPause) labelPause->SetActive(!p);
  if (labelPlay) labelPlay->SetActive(p);
  if (bgPausa) bgPausa->SetActive(p);
}

void GUIMenuInGame::OnGUI() {
  if (guiRects) GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  // Over the HUD and the revive prompt.
  GUI::depth = -10;
  // The texts are dereferenced below, so without them nothing is drawn; the layout and skin are
  // optional.
  if (!Pausado() || !textos) return;
  GUI::BeginGroup(guiRects ? guiRects->grMenuPause : Rect(-128, 20, 976, 1312));
  GUI::Label(Rect(0, 300, 976, 100), textos->GetTexto(TextosEnum::JOGO_EM_PAUSA), "textoGrandeCentro");
  // The confirmation shows only while desistindo is set and desistiu is not; once desistiu is set,
  // the first panel returns.
  if (!desistindo || desistiu) {
    // Coordinates inside a group count from its corner. The panel is centred in the 976 width:
    // (976 - 282) / 2 = 347.
    GUI::BeginGroup(Rect(347, 420, 282, 310));
    GUI::Box(Rect(0, 0, 282, 310), "", "boxBgTransparente");
    GUI::SetNextControlName("btRetomar");
    if (GUI::Button(Rect(13, 13, 257, 94), textos->GetTexto(TextosEnum::RETOMAR), "botao")) PauseToggle();
    GUI::SetNextControlName("btDesistir");
    if (GUI::Button(Rect(13, 109, 257, 94), textos->GetTexto(TextosEnum::DESISTIR), "botao")) Desistir();
    // Read before the button, so the pass that takes the click still draws the old icon. A missing
    // opcoes draws as off.
    const bool audio = opcoes && opcoes->GetAudio();
    GUI::BeginGroup(Rect(13, 204, 109, 94));
    GUI::SetNextControlName("btSom");
    if (GUI::Button(Rect(0, 0, 109, 94), "", "botao")) AudioToggle();
    if (audio)
      GUI::Label(Rect(19, 21, 63, 46), "", "btSomOn");
    else
      GUI::Label(Rect(34, 22, 36, 42), "", "btSomOff");
    GUI::EndGroup();
    if (TemVibracao()) {
      const bool vibrar = opcoes && opcoes->GetVibrar();
      GUI::BeginGroup(Rect(161, 204, 109, 94));
      GUI::SetNextControlName("btVibrar");
      if (GUI::Button(Rect(0, 0, 109, 94), "", "botao")) VibrarToggle();
      if (vibrar)
        GUI::Label(Rect(22, 25, 60, 38), "", "btVibrarOn");
      else
        GUI::Label(Rect(40, 25, 24, 38), "", "btVibrarOff");
      GUI::EndGroup();
    }
    GUI::EndGroup();
  } else {
    GUI::BeginGroup(Rect(238, 420, 500, 310));
    GUI::Box(Rect(0, 0, 500, 310), "", "boxBgTransparente");
    // A little wider than the panel's inner text box, so the question keeps "give up?" on its line.
    GUI::Label(Rect(8, 24, 484, 110), textos->GetTexto(TextosEnum::FR014), "textoNormalCentro");
    GUI::SetNextControlName("btDesistirSim");
    if (GUI::Button(Rect(40, 160, 180, 120), textos->GetTexto(TextosEnum::SIM), "botao"))
      StartCoroutine(SairDaPartida(), "SairDaPartida");
    GUI::SetNextControlName("btDesistirNao");
    if (GUI::Button(Rect(280, 160, 180, 120), textos->GetTexto(TextosEnum::NAO), "botao")) CancelarDesistencia();
    GUI::EndGroup();
  }
  GUI::EndGroup();
}

}  // namespace game
