/*
 * Draws a strip over a watched replay and turns released touches into a speed change or a skip to
 * the end. Drawing and hit-testing take their rectangles from one helper, in units where the
 * screen is 1280 high, so a button is pressed where it is seen. The speed itself is kept by
 * ReplayPlayer, which also passes the touches on and creates and removes the HUD object.
 */
#include "game/replay/ReplayHUD.h"

#include <string>

#include "engine/core/ComponentFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/services/Application.h"
#include "game/replay/ReplayPlayer.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
eng::Ref<eng::GameObject> gHud;
// A strip along the bottom (the run's own HUD is at the top), in GUI units of a 1280-high
// screen: "Replay" and the speed on the left, 1x, 2x, 4x and to-the-end on the right.
constexpr float kLargura = 112.0f, kAltura = 84.0f, kMargem = 12.0f, kFaixa = 124.0f;
// Counts from the right edge: on a 720-wide GUI the buttons start at 224, 348, 472 and 596, the
// last ending 12 short of the edge.
Rect Botao(int i, float larguraGui) {
  return Rect(larguraGui - (4 - i) * (kLargura + kMargem), 1280.0f - kFaixa + (kFaixa - kAltura) / 2, kLargura,
              kAltura);
}
std::shared_ptr<eng::GUISkin>& Pele() {
  static std::shared_ptr<eng::GUISkin> s;
  return s;
}
}  // namespace

float ReplayHUD::Escala() { return static_cast<float>(eng::Screen::height) / 1280.0f; }

void ReplayHUD::Criar() {
  Destruir();
  eng::GameObject* g = eng::GameObject::Create("ReplayHUD");
  eng::DontDestroyOnLoad(g);
  g->AddComponent<ReplayHUD>();
  gHud = g;
}

void ReplayHUD::Destruir() {
  if (gHud) eng::Destroy(gHud.get());
  gHud = nullptr;
}

void ReplayHUD::Toque(eng::Vector2 pixel) {
  const float s = Escala();
  // Touches count y upwards, the GUI downwards. On a 1920-high screen s is 1.5, so y = 90 becomes
  // 1220, inside the buttons' 1176 to 1260.
  const eng::Vector2 p{pixel.x / s, (static_cast<float>(eng::Screen::height) - pixel.y) / s};
  const float largura = static_cast<float>(eng::Screen::width) / s;
  ReplayPlayer& rp = ReplayPlayer::Get();
  for (int i = 0; i < 4; ++i)
    if (Botao(i, largura).Contains(p)) {
      if (i < 3)
        rp.SetVelocidade(1 << i);
      else
        rp.PularParaOFim();
    }
}

void ReplayHUD::OnGUI() {
  ReplayPlayer& rp = ReplayPlayer::Get();
  if (!rp.Assistindo() || rp.Quadro() >= static_cast<int64_t>(rp.replay().quadros.size())) return;
  if (eng::Event::current().type != eng::EventType::Repaint) return;
  const float s = Escala();
  // Matrix and skin are shared GUI state, so both are put back after drawing.
  const eng::Matrix4x4 antes = GUI::matrix;
  const std::shared_ptr<eng::GUISkin> peleAntes = GUI::skin;
  if (!Pele()) Pele() = eng::GUISkin::Load("Skins/Interface");
  if (Pele()) GUI::skin = Pele();
  GUI::matrix = eng::Matrix4x4::Scale({s, s, 1.0f});
  const float largura = static_cast<float>(eng::Screen::width) / s;
  GUI::Box(Rect(0, 1280.0f - kFaixa, largura, kFaixa), "", "boxBgTransparente");
  std::string titulo = "Replay  " + std::to_string(rp.Velocidade()) + "\xC3\x97";
  GUI::Label(Rect(28, 1280.0f - kFaixa, 300, kFaixa), titulo, "textoMedioGrandeEsquerda");
  static const char* const kRotulos[] = {"1\xC3\x97", "2\xC3\x97", "4\xC3\x97", ">>|"};
  for (int i = 0; i < 4; ++i) {
    const bool atual = i < 3 && rp.Velocidade() == (1 << i);
    GUI::Label(Botao(i, largura), kRotulos[i], atual ? "botaoVerde" : "botao");
  }
  GUI::matrix = antes;
  GUI::skin = peleAntes;
}

}  // namespace game
