#include "game/replay/ReplayHUD.h"

#include <string>

#include "engine/core/ComponentFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/services/Application.h"
#include "game/replay/ReplayPlayer.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
eng::Ref<eng::GameObject> gHud;
// The buttons, in GUI units from the top-right corner: 1x, 2x, 4x, to the end.
constexpr float kLado = 96.0f, kMargem = 12.0f, kTopo = 16.0f;
Rect Botao(int i, float larguraGui) {
  return Rect(larguraGui - (4 - i) * (kLado + kMargem), kTopo, kLado, kLado * 0.8f);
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
  const eng::Matrix4x4 antes = GUI::matrix;
  GUI::matrix = eng::Matrix4x4::Scale({s, s, 1.0f});
  const float largura = static_cast<float>(eng::Screen::width) / s;
  GUI::Box(Rect(0, 0, largura, kTopo * 2 + kLado * 0.8f), "", "boxBgTransparente");
  std::string titulo = "Replay  " + std::to_string(rp.Velocidade()) + "\xC3\x97";
  GUI::Label(Rect(24, kTopo, 400, kLado * 0.8f), titulo, "textoMedioGrandeEsquerda");
  static const char* const kRotulos[] = {"1\xC3\x97", "2\xC3\x97", "4\xC3\x97", ">>|"};
  for (int i = 0; i < 4; ++i) {
    const bool atual = i < 3 && rp.Velocidade() == (1 << i);
    GUI::Label(Botao(i, largura), kRotulos[i], atual ? "botaoVerde" : "botao");
  }
  GUI::matrix = antes;
}

}  // namespace game
