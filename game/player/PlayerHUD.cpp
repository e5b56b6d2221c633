/*
 * Draws the run's counters, revive prompt and revive flash from the state PlayerStatus keeps.
 * Update writes changed counters to the canvas and runs the revive countdown while PlayerStatus is
 * dying; OnGUI draws the prompt from that same timer. The countdown ends in one of two ways:
 * NaoSalvar lets the death go ahead, or the button starts the revive coroutine on PlayerStatus,
 * which in turn starts EfeitoReviver here. PlayerStatus destroys this component when the run is
 * lost, and OnDestroy takes the canvas along.
 */
#include "game/player/PlayerHUD.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/CanvasText.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Application.h"
#include "game/localization/Textos.h"
#include "game/player/InterfaceDaPartida.h"
#include "game/player/PlayerStatus.h"
#include "game/player/RegrasDaPartida.h"
#include "game/progression/Conforto.h"
#include "game/shared/GUIRects.h"

namespace game {

namespace {

// Writes a plain decimal into an existing text without a temporary string.
void Escrever(eng::CanvasText* t, int v, const char* sufixo = "") {
  if (!t) return;
  char buf[24];
  // to_chars writes no terminator, so r.ptr marks where the digits end. An int needs at most 11
  // characters, which fits the buffer.
  auto r = std::to_chars(buf, buf + sizeof(buf), v);
  t->text.assign(buf, r.ptr);
  t->text.append(sufixo);
}
}  // namespace

void PlayerHUD::OnEnable() {
  playerStatus = gameObject()->GetComponent<PlayerStatus>();
  if (guiMenuInGame) guiMenuInGame->SetEnabled(true);
}

void PlayerHUD::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  contandoTempo = 0.0f;
  pulouRewardedAd = false;
  if (canvasGO) canvasGO->SetActive(true);
}

bool PlayerHUD::CorpoParado() const {
  // A character without a rigid body counts as at rest, so the countdown can still run.
  eng::Rigidbody* rb = gameObject()->GetComponent<eng::Rigidbody>();
  return !rb || rb->velocity().magnitude() < 1.0f;
}

float PlayerHUD::LarguraBarra(float contado, float total) {
  // With 1 of 4 seconds gone the bar is 374 * 1 / 4 = 93.5 wide. A zero or negative total gives
  // the full bar instead of a division by zero.
  return total > 0.0f ? contado * kLarguraBarra / total : kLarguraBarra;
}

bool PlayerHUD::MostrandoPrompt() const {
  return playerStatus && playerStatus->Morrendo() && CorpoParado() && !InterfaceDaPartida::JogoPausado() &&
         !iniciouRewardedAd;
}

void PlayerHUD::Update() {
  PlayerStatus* ps = playerStatus.get();
  if (!ps) return;
  if (ps->Morrendo() && CorpoParado()) {
    // With no emeralds there is nothing to wait for, so the death goes ahead at once. NaoSalvar
    // clears the dying flag, which releases the wait in PlayerStatus::Colidiu.
    if (contandoTempo >= tempoParaSalvar || ps->GetEsmeraldas() == 0) ps->NaoSalvar();
    if (!iniciouRewardedAd) contandoTempo += eng::Time::deltaTime;
  }
  const int m = ps->GetMoedas(), e = ps->GetEsmeraldas(), d = ps->GetDistanciaPercorridaEmInt();
  // The last shown values start at -1, so a count of 0 is still written on the first frame; after
  // that the text is touched only on a change.
  if (m != ultimoMoedas_) Escrever(moedasText.get(), ultimoMoedas_ = m);
  if (e != ultimoEsmeraldas_) Escrever(esmeraldasText.get(), ultimoEsmeraldas_ = e);
  if (d != ultimoDistancia_) Escrever(distanciaText.get(), ultimoDistancia_ = d, " m");
  if (const int l = ps->GetLatifas(); l != ultimoLatifas_) Escrever(latifasText.get(), ultimoLatifas_ = l);
}

void PlayerHUD::OnGUI() {
  using eng::GUI;
  using eng::Rect;
  if (!guiRects) guiRects = GUIRects::GetInstance();
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  // Reduced motion leaves the revive without its full-screen white flash.
  if (revivendo && !Conforto::Get().movimentoReduzido) {
    // The fade can step just below zero before its loop ends, hence the clamp. The colour goes
    // back to white afterwards so that later drawing is not tinted.
    GUI::color = eng::Color(1, 1, 1, eng::Mathf::Clamp01(alfaRevivendo));
    GUI::Box(guiRects->telaBranca, "", "4x4branco");
    GUI::color = eng::Color::white();
  }
  if (!MostrandoPrompt()) return;
  PlayerStatus* ps = playerStatus.get();
  GUI::BeginGroup(guiRects->grSalvarJogador);
  GUI::Box(Rect(0, 0, 430, 300), "", "boxBgTransparente");
  GUI::Box(Rect(130, 30, 98, 75), "", "esmeralda");
  char custo[24] = "x ";
  auto r = std::to_chars(custo + 2, custo + sizeof(custo), ps->GetCustoParaSalvar());
  GUI::Label(Rect(232, 50, 110, 62), std::string_view(custo, static_cast<size_t>(r.ptr - custo)),
             "textoMedioGrandeEsquerda");
  GUI::Box(Rect(23, 120, 382, 48), "", "boxBgTransparente");
  // The group's width carries the progress while the bar picture inside keeps its full width.
  GUI::BeginGroup(Rect(27, 124, LarguraBarra(contandoTempo, tempoParaSalvar), 40));
  GUI::Box(Rect(0, 0, kLarguraBarra, 40), "", "barra");
  GUI::EndGroup();
  // One life in the daily run: emeralds buy no revive there.
  if (ps->GetEsmeraldas() >= ps->GetCustoParaSalvar() && !RegrasDaPartida::corridaDiaria) {
    // Reached only when the purse covers the price: with 3 emeralds and a cost of 4 the prompt
    // counts down without a button.
    GUI::SetNextControlName("btSalvar");
    if (GUI::Button(Rect(89, 190, 257, 94), Textos::GetInstance().GetTexto(TextosEnum::REVIVER), "botao"))
      SalvarJogador();
  }
  GUI::EndGroup();
}

void PlayerHUD::SalvarJogador() {
  // A later death in the same run must start with a full countdown.
  contandoTempo = 0.0f;
  if (PlayerStatus* ps = PlayerStatus::GetInstance()) ps->StartCoroutine(ps->SalvarJogador(true), "SalvarJogador");
}

eng::Rotina PlayerHUD::EfeitoReviver() {
  revivendo = true;
  while (alfaRevivendo > 0.0f) {
    alfaRevivendo -= eng::Time::deltaTime;
    co_await eng::ProximoQuadro();
  }
  revivendo = false;
  pulouRewardedAd = false;
  // Back to opaque, or the next revive would skip the fade loop and show no flash.
  alfaRevivendo = 1.0f;
  co_await eng::Esperar(5.0f);
}

void PlayerHUD::OnDestroy() {
  if (canvasGO) eng::Destroy(canvasGO.get());
  if (guiMenuInGame) eng::Destroy(guiMenuInGame.get());
}

// Sets neither matrix nor skin, so it draws with whatever the calling menu has set up.
void PlayerHUD::HUDCompacto(int moedas, int esmeraldas) {
  using eng::GUI;
  using eng::Rect;
  char buf[24];
  GUI::BeginGroup(Rect(12, 12, 392, 230));
  GUI::Box(Rect(0, 0, 230, 230), "", "hud");
  auto r = std::to_chars(buf, buf + sizeof(buf), moedas);
  // As wide as the picture leaves: a seven-figure purse stays inside it.
  GUI::Label(Rect(78, 96, 146, 40), std::string_view(buf, static_cast<size_t>(r.ptr - buf)), "textoNormalEsquerda");
  r = std::to_chars(buf, buf + sizeof(buf), esmeraldas);
  GUI::Label(Rect(78, 158, 146, 40), std::string_view(buf, static_cast<size_t>(r.ptr - buf)), "textoNormalEsquerda");
  GUI::EndGroup();
}

}  // namespace game
