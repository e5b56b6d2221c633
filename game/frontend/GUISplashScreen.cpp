/*
 * Runs the start-up screen in two modes, told apart by ajustarTela: a timed logo that ends by
 * loading the game scene, and a screen-size adjustment. While that flag is set, Update and OnGUI
 * both feed direction input to AjustarTela, which moves vlAjusteTela and refreshes the shared
 * GUIRects matrix, so the test picture and the controls change size together. Confirming goes
 * through SalvarAjusteTela, which must clear the flag before it starts CarregarJogo again, because
 * that routine gives up when it finds the flag set.
 */
#include "game/frontend/GUISplashScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/localization/Textos.h"
#include "game/shared/EstadoDaFrente.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

void GUISplashScreen::Awake() {
  eng::Application::targetFrameRate = 60;
  eng::Screen::sleepTimeout = eng::Screen::NeverSleep;
}

void GUISplashScreen::Start() {
  EstadoDaFrente::Abrir("splash");
  // Read before either mode begins, so an adjustment starts from the stored size.
  vlAjusteTela = GUIRects::LerAjusteArmazenado();
  if (ajustarAoAbrir)
    ConfigurarTela();
  else
    StartCoroutine(CarregarJogo(), "CarregarJogo");
}

eng::Rotina GUISplashScreen::CarregarJogo() {
  if (logoZandorinho) logoZandorinho->SetActive(true);
  co_await eng::Esperar(kTempoDoLogo);
  // The player asked for the adjustment while the logo showed: the game waits for it.
  if (ajustarTela) co_return;
  EstadoDaFrente::Fechar("splash");
  eng::Engine::Get().LoadScene(kCenaJogo);
}

void GUISplashScreen::ConfigurarTela() {
  if (ajustarTela) return;
  figuraAjusteTela = eng::Texture::Load("GUI/ajuste_de_tela");
  estiloAjusteTela = eng::GUIStyle("ajusteTela");
  estiloAjusteTela.normal.kind = eng::BackgroundKind::Texture;
  estiloAjusteTela.normal.background = figuraAjusteTela;
  if (msgAjuste) msgAjuste->SetActive(true);
  if (logoZandorinho) logoZandorinho->SetActive(false);
  ajustarTela = true;
}

float GUISplashScreen::PassoDoAjuste(float atual, float vl, float dt) {
  if (vl == 0.0f) return atual;
  const float passo = kPassoPorSegundo * dt * (vl > 0.0f ? 1.0f : -1.0f);
  return std::clamp(atual + passo, GUIRects::kAjusteMinimo, GUIRects::kAjusteMaximo);
}

void GUISplashScreen::AjustarTela(float vl) {
  if (vl == 0.0f) return;
  // Unscaled time keeps the speed of the adjustment independent of the game's time scale.
  vlAjusteTela = PassoDoAjuste(vlAjusteTela, vl, eng::Time::unscaledDeltaTime);
  GUIRects::GetInstance()->AtualizarMatriz(vlAjusteTela);
}

void GUISplashScreen::Update() {
  if (!ajustarTela) {
    if (eng::Input::GetKeyDown(eng::KeyCode::Tab)) ConfigurarTela();
    return;
  }
  if (salvando_) return;
  if (const float v = eng::Input::GetAxis("Vertical"); v != 0.0f) AjustarTela(v);
  if (eng::Input::GetButtonDown("Jump")) StartCoroutine(SalvarAjusteTela(), "SalvarAjusteTela");
}

eng::Rotina GUISplashScreen::SalvarAjusteTela() {
  if (salvando_) co_return;
  // Set before the first wait, so when Jump and OK both start this routine, the second one leaves
  // at the check above.
  salvando_ = true;
  ajustarTela = false;
  if (msgAjuste) msgAjuste->SetActive(false);
  // Without open preferences the factor is not stored, but the game still goes on to load.
  if (eng::PlayerPrefs::IsOpen()) {
    eng::PlayerPrefs::SetFloat(GUIRects::kChaveAjuste, vlAjusteTela);
    eng::PlayerPrefs::Save();
  }
  co_await eng::ProximoQuadro();
  salvando_ = false;
  StartCoroutine(CarregarJogo(), "CarregarJogo");
}

void GUISplashScreen::OnGUI() {
  if (!ajustarTela) return;
  const float W = static_cast<float>(eng::Screen::width), H = static_cast<float>(eng::Screen::height);
  const float v = vlAjusteTela;
  // Scales about the centre of the screen: at W 720 and v 0.9 the picture is 648 wide and starts
  // at (720 - 648) / 2 = 36.
  GUI::matrix =
      eng::Matrix4x4::TRS({(W - v * W) * 0.5f, (H - v * H) * 0.5f, 0.0f}, eng::Quaternion::identity(), {v, v, 1.0f});
  GUI::Label(Rect(0, 0, W, H), "", estiloAjusteTela);

  // The controls in the shared layout, so they shrink and grow with the picture.
  GUIRects* g = GUIRects::GetInstance();
  GUI::matrix = g->matrix;
  if (auto skin = eng::GUISkin::Load("Skins/Interface")) GUI::skin = skin;
  // Held buttons act once a frame, in the repaint, however many input passes the frame has.
  const bool repaint = eng::Event::current().type == eng::EventType::Repaint;
  // The instructions lie over the picture: the retained layer is drawn under this pass.
  if (msgAjuste && msgAjuste->activeSelf()) {
    GUI::Box(Rect(40, 150, 640, 200), "", "boxBgTransparente");
    GUI::SetNextControlName("msgAjuste");
    GUI::Label(Rect(60, 160, 600, 180), Textos::GetInstance().GetTexto(TextosEnum::AJUSTE_DE_TELA),
               "textoNormalCentro");
  }
  GUI::SetNextControlName("btAjusteMaior");
  // The button is called before repaint is tested, so it still handles the input passes; the other
  // order would skip it there.
  if (GUI::RepeatButton(Rect(310, 420, 100, 94), "", "botao") && repaint) AjustarTela(1.0f);
  GUI::Label(Rect(325, 432, 70, 70), "", "setaCima");
  // Adding 0.5 before the cut to int rounds to the nearest percent: 0.876 gives 88.1, shown as
  // 88%.
  GUI::Label(Rect(160, 540, 400, 100), std::to_string(static_cast<int>(v * 100.0f + 0.5f)) + "%", "textoGrandeCentro");
  GUI::SetNextControlName("btAjusteMenor");
  if (GUI::RepeatButton(Rect(310, 666, 100, 94), "", "botao") && repaint) AjustarTela(-1.0f);
  GUI::Label(Rect(325, 678, 70, 70), "", "setaBaixo");
  GUI::SetNextControlName("btAjusteOk");
  if (GUI::Button(Rect(260, 820, 200, 94), "OK", "botaoVerde") && !salvando_)
    StartCoroutine(SalvarAjusteTela(), "SalvarAjusteTela");
}

}  // namespace game
