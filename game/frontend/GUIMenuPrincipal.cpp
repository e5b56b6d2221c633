/*
 * Update turns Back, Space and gamepad focus into actions, while OnGUI draws the menu and acts on
 * each button as its call reports a press. Both lead to the same few ends: a run starts, a submenu
 * opens, the bar slides or the quit question is answered. The bar's height is yMenu, 0 when up and
 * kYEscondido when hidden; two coroutines move it, and movendo_ keeps a second slide from starting
 * meanwhile. Start fetches guiRects and textos, without which OnGUI draws nothing.
 */
#include "game/frontend/GUIMenuPrincipal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "game/frontend/GUIGamepad.h"
#include "game/localization/Textos.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/GameInfo.h"
#include "game/progression/PushNotificationsHelper.h"
#include "game/progression/SocialHelper.h"
#include "game/progression/Utilidades.h"
#include "game/replay/CorridaDiaria.h"
#include "game/replay/ReplayPlayer.h"
#include "game/run/GameManager.h"
#include "game/shared/EstadoDaFrente.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
// The buttons a gamepad cycles through, in the order they stand on screen.
const std::vector<std::string> kBotoesGamepad = {"btJogar",       "btStats",      "btVisual",
                                                 "btTransportes", "btConquistas", "btOptions"};
}  // namespace

// The time is folded into a two-second cycle, and its second half runs backwards: 0.5 gives 0.5,
// 1.25 gives 0.75 and 3.5 gives 0.5. The fold is done in double, so a long session does not make
// the blink coarse.
float GUIMenuPrincipal::AlfaDoConvite(double t) {
  const double f = std::fmod(std::fabs(t), 2.0);
  return static_cast<float>(f <= 1.0 ? f : 2.0 - f);
}

// From 100 with a frame of 1/60 s the bar goes to 91.67, cut to 91. The last step may fall below
// zero, which MostrarMenu puts right.
float GUIMenuPrincipal::PassoMostrar(float y, float dt) { return std::trunc(y - kVelocidadeBarra * dt); }

// Not cut to a whole unit, unlike the way up. It may pass kYEscondido on the last frame, and
// EsconderMenu then sets the exact value.
float GUIMenuPrincipal::PassoEsconder(float y, float dt) { return y + kVelocidadeBarra * dt; }

void GUIMenuPrincipal::Start() {
  MenuPrincipal::Start();
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  textos = &Textos::GetInstance();
  yMenu = kYEscondido;
  seta = setaCima;
  // The screen stays fully black for one second before it starts to clear.
  StartCoroutine(FadeOut(1.0f), "FadeOut");
  if (!GameManager::TentouDeNovo()) EstadoDaFrente::Abrir("menu");
  // Back from a replay watched from the stats: the stats again, over the bar they were opened
  // from (taken even when a run starts at once, so it does not greet a later menu).
  const ReplayPlayer::Origem volta = ReplayPlayer::Get().TomarVolta();
  if (volta == ReplayPlayer::Origem::MENU_STATS && !GameManager::TentouDeNovo()) {
    // The end state of MostrarMenu, set at once without the slide. Offset, arrow and flag have to
    // agree, since the bar is drawn from them again when the submenu closes.
    yMenu = 0.0f;
    seta = setaBaixo;
    menuVisivel = true;
    AbrirSubMenu("MenuStats");
  }
}

// Takes back the "menu" state opened in Start or FecharSubMenu before the base class begins the
// run.
void GUIMenuPrincipal::IniciarJogo() {
  EstadoDaFrente::Fechar("menu");
  MenuPrincipal::IniciarJogo();
}

// The frame is noted so that Update can ignore a Back press that was already spent on the submenu.
// The field starts at -1, which matches no frame count.
void GUIMenuPrincipal::FecharSubMenu() {
  quadroDoFechamento_ = eng::Time::frameCount;
  MenuPrincipal::FecharSubMenu();
  EstadoDaFrente::Abrir("menu");
}

// After the delay the opacity falls by the frame time, so going from 1 to 0 takes about a second.
// It may end slightly below zero; OnGUI draws the black only above zero.
eng::Rotina GUIMenuPrincipal::FadeOut(float delay) {
  co_await eng::Esperar(delay);
  while (guiAlfa > 0.0f) {
    guiAlfa -= eng::Time::deltaTime;
    co_await eng::ProximoQuadro();
  }
}

// Sets movendo_ before the first wait, so input stays blocked for the whole slide. Each step comes
// after the wait and so uses the time of the frame it is drawn in. The arrow and menuVisivel
// change only once the bar has arrived.
eng::Rotina GUIMenuPrincipal::MostrarMenu() {
  movendo_ = true;
  Utilidades::SomDeAbrirFecharMenu();
  while (yMenu > 0.0f) {
    co_await eng::ProximoQuadro();
    yMenu = PassoMostrar(yMenu, eng::Time::deltaTime);
  }
  seta = setaBaixo;
  yMenu = 0.0f;
  menuVisivel = true;
  movendo_ = false;
}

// The mirror of MostrarMenu: menuVisivel stays true until the bar is fully down, so the invitation
// and the daily run's entry do not come back during the slide.
eng::Rotina GUIMenuPrincipal::EsconderMenu() {
  movendo_ = true;
  Utilidades::SomDeAbrirFecharMenu();
  while (yMenu < kYEscondido) {
    co_await eng::ProximoQuadro();
    yMenu = PassoEsconder(yMenu, eng::Time::deltaTime);
  }
  seta = setaCima;
  yMenu = kYEscondido;
  menuVisivel = false;
  movendo_ = false;
}

// The order of the checks is the priority: a run under way, an open submenu or social work
// silences the menu, then Back is handled, and only then the controls that can start a run.
void GUIMenuPrincipal::Update() {
  MenuPrincipal::Update();
  if (gameManager && gameManager->IniciouJogo()) return;
  if (subMenuAberto || SocialHelper::Trabalhando()) return;
  // The Back press that just closed a submenu is not also meant for the menu.
  if (quadroDoFechamento_ == eng::Time::frameCount) return;
  if (eng::Input::GetButtonDown("Back")) {
    // Back undoes the nearest thing first. A raised bar is put away, and a press during that slide
    // is dropped. With the bar hidden, Android leaves at once, while elsewhere the first press
    // asks and the second answers no.
    if (menuVisivel) {
      if (!movendo_) StartCoroutine(EsconderMenu(), "EsconderMenu");
    } else if (eng::Application::platform() == eng::RuntimePlatform::Android) {
      StartCoroutine(SairDoJogoImediatamente(), "SairDoJogoImediatamente");
    } else if (msgDeSair) {
      NaoSairDoJogo();
    } else {
      SairDoJogo();
    }
    return;
  }
  // With the quit question up, Space or the gamepad must not start a run behind it.
  if (msgDeSair || saindo) return;
  if (GameInfo::UtilizandoGamepad()) {
    AtualizarGamepad();
    return;
  }
  // Keyboard players start with Space, as the runner's jump key; like a touch on the
  // character, it first puts the bar away when the bar is up.
  if (eng::Input::GetKeyDown(eng::KeyCode::Space)) ToqueNoPersonagem();
}

// OnGUI stops drawing the frame on a true result. A touch during a slide is swallowed, so it can
// neither start a run nor turn the bar round.
bool GUIMenuPrincipal::ToqueNoPersonagem() {
  if (movendo_) return false;
  if (menuVisivel) {
    StartCoroutine(EsconderMenu(), "EsconderMenu");
    return false;
  }
  IniciarJogo();
  return true;
}

void GUIMenuPrincipal::AtualizarGamepad() {
  // The focus list is shared with the other screens, so the menu takes it back when it finds a
  // different one. The index is reset because it counted positions in the former list.
  if (GUIGamepad::arrayBotoesDisponiveis != kBotoesGamepad) {
    GUIGamepad::arrayBotoesDisponiveis = kBotoesGamepad;
    GUIGamepad::ZerarIndice();
  }
  // Read after the list is restored, so that taking it back does not count as a focus change and
  // move the bar.
  const std::string antes = GUIGamepad::GetBotaoAtivo();
  GUIGamepad::GetInputs();
  // Index 0 is btJogar, the character; every later entry stands on the bar.
  const bool naBarra = GUIGamepad::GetIndice() > 0;
  // The bar follows the focus: it slides up when a bar button takes it and away when the
  // character does.
  if (GUIGamepad::GetBotaoAtivo() != antes && !movendo_) {
    if (naBarra && !menuVisivel) StartCoroutine(MostrarMenu(), "MostrarMenu");
    if (!naBarra && menuVisivel) StartCoroutine(EsconderMenu(), "EsconderMenu");
  }
  if (eng::Input::GetButtonDown("Jump")) AcionarBotao(GUIGamepad::GetBotaoAtivo());
}

// An empty name, meaning no focus, starts the run like btJogar; an unknown name does nothing.
// Unlike a touch on the character, btJogar here starts the run without putting the bar away first.
void GUIMenuPrincipal::AcionarBotao(const std::string& nome) {
  if (nome.empty() || nome == "btJogar")
    IniciarJogo();
  else if (nome == "btStats")
    AbrirSubMenu("MenuStats");
  else if (nome == "btVisual")
    AbrirSubMenu("MenuVisual");
  else if (nome == "btTransportes")
    AbrirSubMenu("MenuTransportes");
  else if (nome == "btConquistas")
    AbrirSubMenu("MenuConquistas");
  else if (nome == "btOptions")
    AbrirSubMenu("MenuOptions");
}

// False whenever no gamepad is in use, so touch and keyboard players see no button highlighted.
bool GUIMenuPrincipal::Focado(const char* nome) const {
  return GameInfo::UtilizandoGamepad() && GUIGamepad::GetBotaoAtivo() == nome;
}

const char* GUIMenuPrincipal::EstiloBotao(const char* nome) const {
  return Focado(nome) ? "botaoSelecionado" : "botao";
}

void GUIMenuPrincipal::OnGUI() {
  if (!guiRects || !textos) return;
  const bool iniciou = gameManager && gameManager->IniciouJogo();
  // Once a run has begun nothing is drawn, except after a retry, where the black still has to fade
  // over the run.
  if (iniciou && !GameManager::TentouDeNovo()) return;
  GUI::matrix = guiRects->matrix;
  if (!iniciou) {
    if (subMenuAberto) return;
    if (guiSkin) GUI::skin = guiSkin;
    if (SocialHelper::Trabalhando()) {
      GUI::Label(guiRects->lbCarregandoDados, textos->GetTexto(TextosEnum::FR024) + "...", "textoMedioGrandeCentro");
      return;
    }
    if (playerStatus) PlayerHUD::HUDCompacto(playerStatus->GetMoedas(), playerStatus->GetEsmeraldas());
    if (PushNotificationsHelper::TemBrinde()) {
      DesenharBrinde();
      return;
    }
    if (msgDeSair) {
      DesenharPerguntaDeSair();
      return;
    }
    GUI::Label(guiRects->lbLogo, "", "logo");
    GUI::SetNextControlName("btJogar");
    // The button has no text or style and only catches touches over the character. When the touch
    // starts a run, the rest of the menu is skipped.
    if (GUI::Button(guiRects->btJogar, "", "") && ToqueNoPersonagem()) return;
    if (!menuVisivel && !movendo_ && DesenharCorridaDiaria()) return;
    if (!menuVisivel && !movendo_) {
      // The colour is shared by all drawing that follows, so the opacity must return to 1 or the
      // bar would blink too.
      GUI::color.a = AlfaDoConvite(eng::Time::time);
      GUI::Label(guiRects->lbToqueNoZandorinho, textos->GetTexto(TextosEnum::FR002), "textoGrandeCentro");
      GUI::color.a = 1.0f;
    }
    DesenharBarra();
  } else if (guiSkin) {
    GUI::skin = guiSkin;
  }
  // Drawn last so that the black covers the menu.
  if (guiAlfa > 0.0f) {
    GUI::color.a = guiAlfa;
    GUI::Box(Rect(-200, -110, 1196, 1712), "", "preto");
    GUI::color.a = 1.0f;
  }
}

bool GUIMenuPrincipal::DesenharCorridaDiaria() {
  const std::string hoje = CorridaDiaria::Hoje();
  // Uses the same wave and clock as the invitation, so both blink in step.
  if (CorridaDiaria::DiaNovo()) {
    GUI::color.a = AlfaDoConvite(eng::Time::time);
    GUI::Label(Rect(420, 548, 300, 50), textos->GetTexto(TextosEnum::NOVA_PISTA), "textoNormalCentro");
    GUI::color.a = 1.0f;
  }
  GUI::SetNextControlName("btCorridaDiaria");
  if (GUI::Button(Rect(490, 600, 210, 90), textos->GetTexto(TextosEnum::CORRIDA_DIARIA), "botaoVerde")) {
    Utilidades::SomDeClique();
    CorridaDiaria::Iniciar();
    return true;
  }
  // A best of zero means there is no result to show for the day, and the line is left out.
  if (const int melhor = CorridaDiaria::Melhor(hoje); melhor > 0)
    GUI::Label(Rect(420, 694, 300, 44), textos->GetTextoReplace(TextosEnum::MELHOR_DO_DIA, melhor),
               "textoNormalCentro");
  return false;
}

// With window edges at -300 and 1020 and no group offset, a rectangle from -240, 1200 wide,
// becomes one from -300, 1320 wide. The width never shrinks, even on a narrow window.
Rect GUIMenuPrincipal::FaixaDaTela(Rect r, float xGrupo) const {
  const float esquerda = guiRects->ParaReferencia({0, 0}).x - xGrupo;
  const float direita = guiRects->ParaReferencia({static_cast<float>(eng::Screen::width), 0}).x - xGrupo;
  r.x = std::min(r.x, esquerda);
  r.width = std::max(r.xMax(), direita) - r.x;
  return r;
}

void GUIMenuPrincipal::DesenharBarra() {
  const Rect& g = guiRects->grMenuPrincipal;
  // The strip reaches both edges of the window, also past the reference space (and the
  // bar's group) on a wide one.
  const Rect faixa = FaixaDaTela(Rect(g.x, g.y + yMenu + 70, 1500, 100), 0.0f);
  GUI::Box(faixa, "", "boxBgTransparente");
  GUI::BeginGroup(g);
  GUI::BeginGroup(Rect(0, yMenu, g.width, g.height));
  if (GameInfo::GetTipoAndroid() != TipoAndroid::OUYA) {
    // The group is 70 high and the button 94, so the button's lower part is cut off and it looks
    // like a tab.
    GUI::BeginGroup(Rect(546, 0, 109, 70));
    GUI::SetNextControlName("btAba");
    // A label with the same look replaces the button during a slide, so the tab cannot be pressed.
    if (movendo_) {
      GUI::Label(Rect(0, 0, 109, 94), "", "botao");
    } else if (GUI::Button(Rect(0, 0, 109, 94), "", "botao")) {
      StartCoroutine(menuVisivel ? EsconderMenu() : MostrarMenu(), "BarraDoMenu");
    }
    GUI::DrawTexture(Rect(29, 21, 50, 40), seta, eng::ScaleMode::ScaleToFit);
    GUI::EndGroup();
  }
  struct Botao {
    const char* nome;
    const Rect& r;
    TextosEnum texto;
    const char* menu;
  };
  const Botao botoes[] = {{"btStats", guiRects->btStats, TextosEnum::STATUS, "MenuStats"},
                          {"btVisual", guiRects->btVisual, TextosEnum::VISUAL, "MenuVisual"},
                          {"btTransportes", guiRects->btTransportes, TextosEnum::MONTARIA, "MenuTransportes"},
                          {"btConquistas", guiRects->btConquistas, TextosEnum::CONQUISTAS, "MenuConquistas"}};
  // These names must match kBotoesGamepad, or the focused button would not light up.
  for (const Botao& b : botoes) {
    GUI::SetNextControlName(b.nome);
    if (GUI::Button(b.r, textos->GetTexto(b.texto), EstiloBotao(b.nome))) AbrirSubMenu(b.menu);
  }
  GUI::BeginGroup(guiRects->btOpcoes);
  GUI::SetNextControlName("btOptions");
  if (GUI::Button(Rect(0, 0, 109, 94), "", EstiloBotao("btOptions"))) AbrirSubMenu("MenuOptions");
  GUI::DrawTexture(Rect(27, 16, 54, 54), btOpcoes, eng::ScaleMode::ScaleToFit);
  GUI::EndGroup();
  GUI::EndGroup();
  GUI::EndGroup();
  // Touches on the hidden bar's strip go nowhere (not to the scene behind it).
  if (!menuVisivel) GUI::Button(faixa, "", "");
}

void GUIMenuPrincipal::DesenharPerguntaDeSair() {
  // The dimming covers the whole screen, and the question is centred on it so that both
  // answers are in sight on every screen shape.
  GUI::Box(FaixaDaTela(Rect(-240, -110, 1200, 1500), 0.0f), "");
  GUI::BeginGroup(guiRects->grBoxMsgSair);
  GUI::BeginGroup(Rect(0, 238, 720, 600));
  GUI::Box(Rect(20, 216, 680, 372), "", "boxBgTransparente");
  // While leaving, the answers give way to a message, so neither can be pressed again.
  if (saindo) {
    GUI::Label(Rect(20, 360, 680, 70), textos->GetTexto(TextosEnum::SAINDO) + "...", "textoMedioGrandeCentro");
  } else {
    GUI::Label(Rect(50, 250, 620, 150), textos->GetTexto(TextosEnum::FR001), "textoMedioGrandeCentro");
    GUI::SetNextControlName("sairBtSim");
    if (GUI::Button(Rect(130, 410, 200, 120), textos->GetTexto(TextosEnum::SIM), "botao"))
      StartCoroutine(SairDoJogoImediatamente(), "SairDoJogoImediatamente");
    GUI::SetNextControlName("sairBtNao");
    if (GUI::Button(Rect(390, 410, 200, 120), textos->GetTexto(TextosEnum::NAO), "botao")) NaoSairDoJogo();
  }
  GUI::EndGroup();
  GUI::EndGroup();
}

// OnGUI returns after this, so the gift replaces the logo, the character's button and the bar for
// as long as it is pending.
void GUIMenuPrincipal::DesenharBrinde() {
  GUI::BeginGroup(guiRects->grBoxMsgSair);
  GUI::BeginGroup(Rect(0, 400, 720, 500));
  GUI::Box(Rect(0, 0, 720, 372), "", "boxBgTransparente");
  GUI::Label(Rect(0, 90, 720, 70), PushNotificationsHelper::GetMensagem(), "textoMedioGrandeCentro");
  GUI::SetNextControlName("btPegarBrinde");
  if (GUI::Button(Rect(220, 250, 280, 80), textos->GetTexto(TextosEnum::PEGAR_BRINDE), "botao")) PegarBrinde();
  GUI::EndGroup();
  GUI::EndGroup();
}

}  // namespace game
