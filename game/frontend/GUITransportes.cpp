/*
 * Draws the ride menu and turns presses into the base class's browse, buy, mount, dismount and
 * customise calls. OnGUI asks AcaoDoVisualizado which action fits the viewed ride, draws it and,
 * for mounting or buying, leaves its name in btAtivo. Update reads that name when the gamepad's
 * jump button is pressed and starts AcionarBotao, which tests the ride again before acting. The
 * drawing and the gamepad therefore share only btAtivo and the viewed ride.
 */
#include "game/frontend/GUITransportes.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosTransportes.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/GameInfo.h"
#include "game/progression/Utilidades.h"
#include "game/shared/GUIRects.h"

namespace game {

using namespace eng;

void GUITransportes::Start() {
  guiSkin = GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  textos = &Textos::GetInstance();
}

void GUITransportes::Update() {
  // Leaving comes first and returns, so the frame that closes the menu neither browses nor starts
  // an action.
  if (Input::GetButtonDown("Back")) {
    Fechar();
    return;
  }
  // A gamepad presses the focused action with its jump button.
  if (GameInfo::UtilizandoGamepad() && Input::GetButtonDown("Jump") && !btAtivo.empty())
    StartCoroutine(AcionarBotao(btAtivo), "AcionarBotao");
  // One press moves one ride, with the axis sign giving the direction. The limits are tested here
  // because the browse methods play their sound even when the index cannot move.
  if (Input::GetButtonDown("Horizontal") && transporteVisualizado) {
    const float h = Input::GetAxis("Horizontal");
    if (h > 0 && indiceTransporte < UltimoIndice()) ProximoTransporte();
    if (h < 0 && indiceTransporte > 0) TransporteAnterior();
  }
}

// The name is taken by value because OnGUI may rewrite btAtivo during the one-frame wait. That
// name may also be old: drawing the dismount or short-of-coins action leaves it untouched. A
// mounted ride is therefore turned away here, and ComprarTransporte refuses an owned or too
// expensive one.
eng::Rotina GUITransportes::AcionarBotao(std::string _bt) {
  co_await ProximoQuadro();
  if (!transporteVisualizado) co_return;
  if (_bt == "btUsar" && Possui(*transporteVisualizado) && !EhPadrao(*transporteVisualizado))
    EscolherTransporte(transporteVisualizado);
  else if (_bt == "btComprar")
    ComprarTransporte(transporteVisualizado);
}

void GUITransportes::OnGUI() {
  // Fetched here as well, so a draw does not depend on Start having run.
  if (!guiRects) guiRects = GUIRects::GetInstance();
  if (!textos) textos = &Textos::GetInstance();
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  PlayerHUD::HUDCompacto(Moedas(), playerStatus ? playerStatus->GetEsmeraldas() : 0);

  GUI::BeginGroup(guiRects->grTransportes);
  // While the rides load only an empty box is drawn. Both open groups must be ended before this
  // early return.
  if (carregandoTransportes) {
    GUI::BeginGroup(Rect(146, 596, 990, 128));
    GUI::Label(Rect(0, 0, 990, 128), "", "boxBgTransparente");
    GUI::EndGroup();
    GUI::EndGroup();
    return;
  }
  GUI::BeginGroup(Rect(146, 950, 670, 400));
  GUI::Label(Rect(0, 0, 670, 150), "", "boxBgTransparente");
  const Rect rAnterior(22, 30, 109, 94), rProximo(543, 30, 109, 94);
  if (transporteVisualizado && indiceTransporte > 0) {
    GUI::SetNextControlName("btAnterior");
    if (GUI::Button(rAnterior, "<<", "botao")) TransporteAnterior();
  } else {
    GUI::Label(rAnterior, "<<", "botaoInativo");
  }
  if (transporteVisualizado && indiceTransporte < UltimoIndice()) {
    GUI::SetNextControlName("btProximoItem");
    if (GUI::Button(rProximo, ">>", "botao")) ProximoTransporte();
  } else {
    GUI::Label(rProximo, ">>", "botaoInativo");
  }
  GUI::Box(Rect(148, 4, 374, 146), "", "bgFaixaHorizontal");
  GUI::Label(Rect(148, 2, 4, 146), "", "4x4branco");
  GUI::Label(Rect(148, 100, 366, 4), "", "4x4branco");
  // The right edge ends where the strip does: 518 + 4 = 522 = 148 + 374.
  GUI::Label(Rect(518, 2, 4, 146), "", "4x4branco");
  // Read after the arrows, so a browse press in this same pass already draws the new ride. Without
  // a text companion the ride's code stands in for its name.
  if (TransportePtr t = transporteVisualizado) {
    // The name above the strip's divider, the dodge line below it, both inside the strip.
    GUI::Label(Rect(160, 20, 350, 76), textosTransportes ? textosTransportes->GetNome(t->codigo) : t->codigo,
               "textoMedioGrandeCentro");
    GUI::Label(Rect(160, 106, 350, 44), textos->GetTexto(TextosEnum::EVASAO) + ": +" + t->mEvasaoString + "%",
               "textoNormalCentro");
    const Rect rAcao(210, 220, 240, 100);
    // The customise button stands beside the action, below the strip, so the name and the
    // dodge line keep the strip's whole width in every language.
    const Rect rCustomizar(470, 223, 94, 94), rIconeCustomizar(493, 247, 47, 46);
    // One decision for the button drawn here, the gamepad's press and the report.
    switch (AcaoDoVisualizado()) {
      case Acao::DESMONTAR:
        GUI::SetNextControlName("btAcao");
        if (GUI::Button(rAcao, textos->GetTexto(TextosEnum::DESMONTAR), "botao")) DesmontarDoTransporte();
        break;
      case Acao::MONTAR:
        btAtivo = "btUsar";
        GUI::SetNextControlName("btAcao");
        if (GUI::Button(rAcao, textos->GetTexto(TextosEnum::MONTAR), "botaoVerde")) EscolherTransporte(t);
        break;
      case Acao::SEM_MOEDAS:
        // A label instead of a button: the price stays readable but cannot be pressed.
        GUI::Label(rAcao, Utilidades::FormatarNumero(t->preco), "botaoDeMoedaInativo");
        break;
      case Acao::COMPRAR:
        btAtivo = "btComprar";
        GUI::SetNextControlName("btAcao");
        if (GUI::Button(rAcao, Utilidades::FormatarNumero(t->preco), "botaoDeMoeda")) ComprarTransporte(t);
        break;
      case Acao::NENHUMA:
        break;
    }
    // Ownership is asked again after the switch, so a purchase made there already counts for the
    // coin and the customise button.
    if (!Possui(*t)) GUI::Label(Rect(232, 242, 50, 50), "", "moeda");
    if (t->customizavel) {
      if (Possui(*t)) {
        GUI::SetNextControlName("btCustomizar");
        if (GUI::Button(rCustomizar, "", "botao")) Customizar(t->instanciaLoja.get());
      } else {
        GUI::Label(rCustomizar, "", "botaoInativo");
      }
      GUI::Label(rIconeCustomizar, "", "btCustomizar");
    }
  }
  GUI::EndGroup();
  GUI::EndGroup();

  // Drawn once both groups are ended, so their offsets do not shift it.
  if (BotaoVoltar(*guiRects)) Fechar();
}

}  // namespace game
