/*
 * Draws the options menu as two pages and carries the player's changes into the fields it shares
 * with MenuOptions. With a pointer, the sliders write their fields during OnGUI, Update notes the
 * release in soltou_, and the next repaint calls VerificarValores. With a gamepad, Update hands
 * the page's row names to GUIGamepad and starts MudarValorSlider, which writes the focused row's
 * field and applies it itself. The two ways meet in the row names: the lists here, the drawing
 * code and MudarValorSlider must spell them alike.
 */
#include "game/frontend/GUIMenuOptions.h"

#include <string>

#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "game/frontend/GUIGamepad.h"
#include "game/frontend/MenuPrincipal.h"
#include "game/localization/Textos.h"
#include "game/online/ServicoOnline.h"
#include "game/online/TextosOnline.h"
#include "game/progression/Conforto.h"
#include "game/progression/GameInfo.h"
#include "game/progression/Opcoes.h"
#include "game/progression/SocialHelper.h"
#include "game/progression/Utilidades.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
// The order is the order of focus and follows the rows down the page. A name changed here must
// change in the drawing code, for the highlight, and in MudarValorSlider, for the value.
const std::vector<std::string> kLinhasGamepad = {"slAudio", "slVibrar", "slModoEconomico", "idioma",
                                                 "btAcessibilidade"};
const std::vector<std::string> kLinhasGamepadAcessibilidade = {"slLegendas", "slVozes", "slMovimentoReduzido",
                                                               "slTextoGrande", "slToqueUmaMao"};
// Indexed by the action's number, like kNomesDasAcoes below, so the two tables must keep the same
// order.
constexpr const char* kBotoesDeTecla[kAcoesDoTeclado] = {"btTeclaEsquerda", "btTeclaDireita", "btTeclaPular"};
constexpr TextosEnum kNomesDasAcoes[kAcoesDoTeclado] = {TextosEnum::TECLA_ESQUERDA, TextosEnum::TECLA_DIREITA,
                                                        TextosEnum::TECLA_PULAR};

// Arrows as arrows; other keys by the name printed on them.
std::string NomeDaTecla(eng::KeyCode k) {
  switch (k) {
    case eng::KeyCode::LeftArrow:
      return "\u2190";
    case eng::KeyCode::RightArrow:
      return "\u2192";
    case eng::KeyCode::UpArrow:
      return "\u2191";
    case eng::KeyCode::DownArrow:
      return "\u2193";
    default:
      return eng::KeyCodeName(k);
  }
}

// Decides whether the accessibility page shows the key bindings.
bool TelefoneOuTablet() {
  const eng::RuntimePlatform p = Opcoes::Plataforma();
  return p == eng::RuntimePlatform::Android || p == eng::RuntimePlatform::IPhonePlayer;
}
}  // namespace

void GUIMenuOptions::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  textos = &Textos::GetInstance();
}

// The order of the checks matters: pending sign-in work blocks everything, then a key being bound
// takes the input, then Back, and the gamepad comes last.
void GUIMenuOptions::Update() {
  if (SocialHelper::Trabalhando()) return;
  // Applied after this frame's GUI passes, so a drag's last move counts before the release.
  if (eng::Input::GetMouseButtonUp(0)) soltou_ = true;
  // A key being bound takes this frame's keys, Escape included (it cancels the binding).
  if (LerTeclaAguardada()) return;
  if (eng::Input::GetButtonDown("Back")) {
    // Back leaves the accessibility page first; a second press closes the menu.
    if (paginaAcessibilidade) {
      paginaAcessibilidade = false;
      Utilidades::SomDeClique();
    } else {
      Fechar();
    }
    return;
  }
  if (!GameInfo::UtilizandoGamepad()) return;
  // A copy, because the Online row may be appended to it.
  std::vector<std::string> linhas = paginaAcessibilidade ? kLinhasGamepadAcessibilidade : kLinhasGamepad;
  // The Online switch is on the page only where there is a service to sign in to.
  if (!paginaAcessibilidade && ServicoOnline::Get().Configurado()) linhas.push_back("slSocial");
  // GUIGamepad is shared by the menus, so its list may come from another page or menu. Comparing
  // first keeps the focus where it is while the rows stay the same; resetting it each frame would
  // pin it to the first row.
  if (GUIGamepad::arrayBotoesDisponiveis != linhas) {
    GUIGamepad::arrayBotoesDisponiveis = linhas;
    GUIGamepad::ZerarIndice();
  }
  // Opens the page and ends this frame's input. The next Update finds paginaAcessibilidade set and
  // swaps in the other list of rows.
  if (eng::Input::GetButtonDown("Submit") && GUIGamepad::GetBotaoAtivo() == "btAcessibilidade") {
    paginaAcessibilidade = true;
    return;
  }
  // GetInputs would not do here, since it also moves the focus on "Horizontal", which on this menu
  // changes the value of the focused row.
  GUIGamepad::GetVerticalInput();
  if (eng::Input::GetButtonDown("Horizontal"))
    StartCoroutine(MudarValorSlider(eng::Input::GetAxis("Horizontal"), GUIGamepad::GetBotaoAtivo()), "MudarValor");
}

// A slider goes straight to an end: a positive sentido gives 1, anything else 0, so pressing left
// on "slVozes" turns the voices off. A name that matches no line, such as "btAcessibilidade",
// changes no field, yet VerificarValores still runs.
eng::Rotina GUIMenuOptions::MudarValorSlider(float sentido, std::string_view _bt) {
  const std::string bt(_bt);  // the caller's text may not outlive the wait
  co_await eng::ProximoQuadro();
  const float v = sentido > 0 ? 1.0f : 0.0f;
  if (bt == "slAudio") audioSlider = v;
  if (bt == "slVibrar") vibrarSlider = v;
  if (bt == "slDicas") dicasSlider = v;
  if (bt == "slModoEconomico") modoEconomicoSlider = v;
  if (bt == "slLegendas") legendasSlider = v;
  if (bt == "slMovimentoReduzido") movimentoReduzidoSlider = v;
  if (bt == "slTextoGrande") textoGrandeSlider = v;
  if (bt == "slToqueUmaMao") toqueUmaMaoSlider = v;
  if (bt == "slVozes") vozesSlider = v;
  if (bt == "slSocial") socialSlider = v;
  // The language has no two ends, so the direction becomes a step of one forward or back.
  if (bt == "idioma") TrocarIdioma(sentido > 0 ? 1 : -1);
  // Called here because no pointer is released on this path, so soltou_ stays unset and OnGUI
  // would not apply the change.
  VerificarValores();
}

// yRegra is the dashed line above the row and ySlider the top of the slider, 4 units below it in
// the calls here. The caption's middle is at ySlider - 5.5 + 25 and the slider's at ySlider +
// 19.5, the same height. campo is both the value shown and the place where the new one is stored.
void GUIMenuOptions::DesenharLinha(float yRegra, float ySlider, const char* nome, int texto, float& campo) {
  GUI::Box(Rect(215, yRegra, 534, 2), "", "tracejado");
  // The highlight is drawn before the caption and the slider so that it lies behind them.
  const bool focado = GameInfo::UtilizandoGamepad() && GUIGamepad::GetBotaoAtivo() == nome;
  if (focado) GUI::Box(Rect(200, yRegra + 4, 564, 58), "", "bgSelecaoIdioma");
  // The caption is centred on its slider's height.
  GUI::Label(Rect(214, ySlider - 5.5f, 420, 50), textos->GetTexto(static_cast<TextosEnum>(texto)),
             "textoMedioGrandeEsquerda");
  GUI::SetNextControlName(nome);
  // The slider may rest anywhere between 0 and 1 while it is dragged, and the knob changes its
  // look past the middle.
  campo = GUI::HorizontalSlider(Rect(658, ySlider, 106, 39), campo, 0.0f, 1.0f, "bgSlider",
                                campo > 0.5f ? "btSlider" : "btSliderDesligado");
}

void GUIMenuOptions::OnGUI() {
  if (!guiRects || !textos) return;
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  // Matches the early return in Update: while the sign-in works, neither page is drawn and no
  // control can be used.
  if (SocialHelper::Trabalhando()) {
    GUI::Label(Rect(0, 150, 1280, 100), textos->GetTexto(TextosEnum::FR024) + "...", "textoMedioGrandeCentro");
    return;
  }
  // Waiting for the repaint lets the other passes of the frame store the slider's last position
  // before the values are read.
  if (soltou_ && eng::Event::current().type == eng::EventType::Repaint) {
    soltou_ = false;
    VerificarValores();
  }
  if (paginaAcessibilidade)
    DesenharPaginaAcessibilidade();
  else
    DesenharPaginaPrincipal();
}

void GUIMenuOptions::DesenharPaginaPrincipal() {
  GUI::BeginGroup(guiRects->grOpcoes);
  GUI::Box(guiRects->bgBoxMenus, "", "boxBgTransparente");
  GUI::Label(guiRects->lbTituloMenus, textos->GetTexto(TextosEnum::CONFIGURACOES), "textoGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");
  GUI::Label(Rect(380, 328, 372, 50),
             textos->GetTexto(TextosEnum::DESLIGADO) + " / " + textos->GetTexto(TextosEnum::LIGADO),
             "textoMedioGrandeDireita");
  // The rows are 64 units apart, with their rules at 382, 446 and 510. The rule at 574 closes the
  // sliders and opens the language row.
  DesenharLinha(382, 386, "slAudio", static_cast<int>(TextosEnum::AUDIO), audioSlider);
  DesenharLinha(446, 450, "slVibrar", static_cast<int>(TextosEnum::VIBRAR), vibrarSlider);
  DesenharLinha(510, 514, "slModoEconomico", static_cast<int>(TextosEnum::MODO_ECONOMICO), modoEconomicoSlider);

  GUI::Box(Rect(215, 574, 534, 2), "", "tracejado");
  // For the gamepad the language is one row named "idioma", while the two arrows have names of
  // their own for the pointer.
  if (GameInfo::UtilizandoGamepad() && GUIGamepad::GetBotaoAtivo() == "idioma")
    GUI::Box(Rect(200, 578, 240, 64), "", "bgSelecaoIdioma");
  GUI::Label(Rect(214, 584, 230, 50), textos->GetTexto(TextosEnum::IDIOMA), "textoMedioGrandeEsquerda");
  GUI::Label(Rect(480, 578, 244, 64), "", "bgSelecaoIdioma");
  GUI::SetNextControlName("btIdiomaAnterior");
  // Takes effect at the click, without waiting for the release that applies the sliders.
  if (GUI::Button(Rect(436, 573, 80, 80), "<<", "botao")) TrocarIdioma(-1);
  GUI::Label(Rect(498, 598, 202, 30), idiomaStr, "textoComum30centro");
  GUI::SetNextControlName("btIdiomaProximo");
  if (GUI::Button(Rect(688, 573, 80, 80), ">>", "botao")) TrocarIdioma(1);
  GUI::Box(Rect(215, 646, 534, 2), "", "tracejado");
  if (GameInfo::UtilizandoGamepad() && GUIGamepad::GetBotaoAtivo() == "btAcessibilidade")
    GUI::Box(Rect(200, 656, 564, 96), "", "bgSelecaoIdioma");
  GUI::SetNextControlName("btAcessibilidade");
  if (GUI::Button(Rect(215, 664, 534, 80), textos->GetTexto(TextosEnum::ACESSIBILIDADE) + "  >>", "botao")) {
    paginaAcessibilidade = true;
    Utilidades::SomDeClique();
  }
  // The online switch (op.g), where the game has a service to sign in to; the account's name
  // beside it once signed in.
  if (ServicoOnline::Get().Configurado()) {
    // Drawn by hand instead of through DesenharLinha, which takes its caption as a TextosEnum
    // number; this caption comes from the online texts.
    if (GameInfo::UtilizandoGamepad() && GUIGamepad::GetBotaoAtivo() == "slSocial")
      GUI::Box(Rect(200, 756, 564, 58), "", "bgSelecaoIdioma");
    GUI::Label(Rect(214, 762.5f, 200, 50), TextoDoOnline(TextoOnline::ONLINE), "textoMedioGrandeEsquerda");
    if (ServicoOnline::Get().Conectado())
      GUI::Label(Rect(400, 770, 250, 40), ServicoOnline::Get().Nome(), "textoComum30centro");
    GUI::SetNextControlName("slSocial");
    socialSlider = GUI::HorizontalSlider(Rect(658, 768, 106, 39), socialSlider, 0.0f, 1.0f, "bgSlider",
                                         socialSlider > 0.5f ? "btSlider" : "btSliderDesligado");
    GUI::Box(Rect(215, 818, 534, 2), "", "tracejado");
  }
  GUI::EndGroup();

  // A second group, so the credits are placed relative to grCreditos and not to the options box.
  GUI::BeginGroup(guiRects->grCreditos);
  GUI::Label(Rect(0, 380, 976, 200), std::string(kTitulo) + "\nv " + MenuPrincipal::GetVersaoDoJogo(),
             "textoMedioGrandeCentro");
  GUI::Label(Rect(0, 530, 976, 108), std::string(kCreditoDoAutor) + textos->GetTexto(TextosEnum::FR004),
             "textoComum30centro");
  GUI::EndGroup();

  // Placed after the groups are closed, so the button does not take on their offset.
  if (BotaoVoltar(*guiRects)) Fechar();
}

// Its five sliders use the main page's spacing, from 382 to 638 in steps of 64, with the closing
// rule at 702.
void GUIMenuOptions::DesenharPaginaAcessibilidade() {
  GUI::BeginGroup(guiRects->grOpcoes);
  GUI::Box(guiRects->bgBoxMenus, "", "boxBgTransparente");
  GUI::Label(guiRects->lbTituloMenus, textos->GetTexto(TextosEnum::ACESSIBILIDADE), "textoGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");
  GUI::Label(Rect(380, 328, 372, 50),
             textos->GetTexto(TextosEnum::DESLIGADO) + " / " + textos->GetTexto(TextosEnum::LIGADO),
             "textoMedioGrandeDireita");
  DesenharLinha(382, 386, "slLegendas", static_cast<int>(TextosEnum::LEGENDAS), legendasSlider);
  DesenharLinha(446, 450, "slVozes", static_cast<int>(TextosEnum::VOZ), vozesSlider);
  DesenharLinha(510, 514, "slMovimentoReduzido", static_cast<int>(TextosEnum::MOVIMENTO_REDUZIDO),
                movimentoReduzidoSlider);
  DesenharLinha(574, 578, "slTextoGrande", static_cast<int>(TextosEnum::TEXTO_GRANDE), textoGrandeSlider);
  DesenharLinha(638, 642, "slToqueUmaMao", static_cast<int>(TextosEnum::TOQUE_UMA_MAO), toqueUmaMaoSlider);
  GUI::Box(Rect(215, 702, 534, 2), "", "tracejado");

  // Keys only where there is a keyboard to press them on.
  if (!TelefoneOuTablet()) {
    GUI::Label(Rect(214, 720, 534, 56), textos->GetTexto(TextosEnum::TECLAS), "textoMedioGrandeCentro");
    const Conforto& c = Conforto::Get();
    for (int a = 0; a < kAcoesDoTeclado; ++a) {
      // The three key rows start at 788, 872 and 956. The last button ends at 1028, above the
      // prompt at 1044.
      const float y = 788.0f + 84.0f * static_cast<float>(a);
      // Set against its key (a leading J hangs left of a box aligned on the left).
      GUI::Label(Rect(214, y, 290, 72), textos->GetTexto(kNomesDasAcoes[a]), "textoMedioGrandeDireita");
      const bool aguardando = acaoAguardandoTecla == a;
      GUI::SetNextControlName(kBotoesDeTecla[a]);
      if (GUI::Button(Rect(520, y, 244, 72), aguardando ? "..." : NomeDaTecla(c.Tecla(static_cast<AcaoDoTeclado>(a))),
                      "botao")) {
        // Clicking the key that is already waiting cancels the binding with -1; clicking another
        // one moves the wait to that action.
        AguardarTecla(aguardando ? -1 : a);
        Utilidades::SomDeClique();
      }
    }
    if (acaoAguardandoTecla >= 0)
      GUI::Label(Rect(200, 1044, 576, 60), textos->GetTexto(TextosEnum::APERTE_UMA_TECLA), "textoNormalCentro");
  }
  GUI::EndGroup();

  // On this page the button goes back to the main options instead of closing the menu. The pending
  // binding is dropped too, or the next key pressed there would still be taken for it.
  if (BotaoVoltar(*guiRects)) {
    paginaAcessibilidade = false;
    AguardarTecla(-1);
  }
}

}  // namespace game
