/*
 * Animates the banner in a named coroutine that changes the rectangles, while OnGUI paints their
 * current values. Mostrar wakes the object and restarts that coroutine, which ends by telling the
 * GameManager that the ride pause is over. The mostrando_ flag spans the whole animation and keeps
 * Start from putting the object to sleep under a running banner.
 */
#include "game/run/LetreiroTransporte.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "game/localization/TextosTransportes.h"
#include "game/player/TabelaDeTransportes.h"
#include "game/run/GameManager.h"
#include "game/shared/GUIRects.h"

namespace game {

namespace {
constexpr float kAlturaAberta = 1400.0f;
constexpr float kAlturaFaixa = 200.0f;
constexpr float kCentroFaixa = 420.0f;  // above the runner, below the HUD
// Both ends put the 720-wide text fully outside the 720-wide reference space: at -1000 its right
// edge is at -280.
constexpr float kForaEsquerda = -1000.0f;
constexpr float kForaDireita = 1000.0f;
}  // namespace

void LetreiroTransporte::Awake() { instancia = this; }

void LetreiroTransporte::Start() {
  SetActiveUI(false);
  if (!textos) textos = gameObject()->AddComponent<TextosTransportes>();
  // Idle until a ride is mounted; Mostrar wakes it through the live instance.
  if (!mostrando_) gameObject()->SetActive(false);
}

void LetreiroTransporte::OnDestroy() {
  // A newer banner may already have registered itself, and its reference must survive.
  if (instancia.get() == this) instancia = {};
}

void LetreiroTransporte::SetActiveUI(bool vl) {
  for (Elemento* e : {&fundo, &texto, &fundao})
    if (e->presente) e->ativo = vl;
}

std::string LetreiroTransporte::NomeDoTransporte(std::string_view pc) const {
  const std::string_view cod = TabelaDeTransportes::CodigoDoLetreiro(pc);
  if (cod.empty() || !textos) return "teste";
  return textos->GetNome(cod);
}

void LetreiroTransporte::Mostrar(std::string_view pc) {
  mostrando_ = true;
  gameObject()->SetActive(true);
  if (!textos) textos = gameObject()->AddComponent<TextosTransportes>();
  // A ride mounted during a banner starts it over; the stopped routine never reaches its end, so
  // only the last one releases the pause.
  StopCoroutine("MostrarLetreiro");
  StartCoroutine(MostrarLetreiro(std::string(pc)), "MostrarLetreiro");
}

eng::Rotina LetreiroTransporte::MostrarLetreiro(std::string pc) {
  mostrando_ = true;
  const float s = velocidadeAnim;
  nome = NomeDoTransporte(pc);
  texto.rect.x = kForaEsquerda;
  fundo.rect.height = kAlturaAberta;
  SetActiveUI(true);
  while (fundo.rect.height > kAlturaFaixa) {
    fundo.rect.height -= eng::Time::deltaTime * s * kAlturaAberta;
    co_await eng::ProximoQuadro();
  }
  // The last step can overshoot: at 0.02 s a frame the height drops by 0.02 * 5 * 1400 = 140, and
  // nine steps from 1400 end at 140, so it is set back to 200.
  fundo.rect.height = kAlturaFaixa;
  while (texto.rect.x < 0.0f) {
    texto.rect.x += eng::Time::deltaTime * s * 2000.0f;
    co_await eng::ProximoQuadro();
  }
  texto.rect.x = 0.0f;
  co_await eng::Esperar(0.5f);
  while (texto.rect.x < kForaDireita) {
    texto.rect.x += eng::Time::deltaTime * s * 2000.0f;
    co_await eng::ProximoQuadro();
  }
  while (fundo.rect.height > 0.0f) {
    fundo.rect.height -= eng::Time::deltaTime * s * kAlturaFaixa;
    co_await eng::ProximoQuadro();
  }
  SetActiveUI(false);
  mostrando_ = false;
  if (GameManager* gm = GameManager::GetGameManager()) gm->FinalizaPausaDeTransporteNovo();
}

void LetreiroTransporte::OnGUI() {
  using eng::GUI;
  if (!fundo.ativo && !texto.ativo && !fundao.ativo) return;
  if (!skin_) skin_ = eng::GUISkin::Load("Skins/Interface");
  GUI::matrix = GUIRects::GetInstance()->matrix;
  if (skin_) GUI::skin = skin_;
  if (fundao.ativo) GUI::Box(fundao.rect, "", "boxBgTransparente");
  if (fundo.ativo && fundo.rect.height > 0.0f) {
    const float h = fundo.rect.height;
    // Drawn around a fixed centre, so the band closes evenly from above and below and the
    // rectangle's own y is not read. At 200 high it spans 320 to 520.
    GUI::Box(eng::Rect(fundo.rect.x, kCentroFaixa - h * 0.5f, fundo.rect.width, h), "", "bgFaixaHorizontal");
  }
  if (texto.ativo)
    GUI::Label(eng::Rect(texto.rect.x, kCentroFaixa - texto.rect.height * 0.5f, texto.rect.width, texto.rect.height),
               nome, "textoGrandeCentro");
}

}  // namespace game
