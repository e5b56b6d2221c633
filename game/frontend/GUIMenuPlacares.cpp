#include "game/frontend/GUIMenuPlacares.h"

#include <string>

#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "game/frontend/GUIMenuStats.h"
#include "game/localization/Textos.h"
#include "game/online/ServicoOnline.h"
#include "game/online/TextosOnline.h"
#include "game/progression/Utilidades.h"
#include "game/shared/EstadoDaFrente.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
constexpr TextoOnline kAbas[5] = {TextoOnline::MELHOR_PONTUACAO, TextoOnline::MELHOR_DISTANCIA,
                                  TextoOnline::PONTUACAO_TOTAL, TextoOnline::DISTANCIA_TOTAL, TextoOnline::HOJE};
bool EmMetros(int aba) { return aba == 1 || aba == 3; }
std::string Valor(long long v, int aba) { return std::to_string(v) + (EmMetros(aba) ? " m" : ""); }
}  // namespace

void GUIMenuPlacares::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
}

void GUIMenuPlacares::OnEnable() {
  SubMenuPrincipal::OnEnable();
  EstadoDaFrente::Abrir("leaderboards");
  TrocarAba(aba);
}

void GUIMenuPlacares::OnDisable() {
  EstadoDaFrente::Fechar("leaderboards");
  SubMenuPrincipal::OnDisable();
}

void GUIMenuPlacares::TrocarAba(int nova) {
  aba = (nova % 5 + 5) % 5;
  ServicoOnline::Get().PedirPlacar(ServicoOnline::kPlacares[aba]);
}

void GUIMenuPlacares::Fechar() {
  Utilidades::SomDeClique();
  SetEnabled(false);
  if (voltarPara) voltarPara->SetEnabled(true);
}

void GUIMenuPlacares::Update() {
  if (eng::Input::GetButtonDown("Back")) {
    Fechar();
    return;
  }
  if (eng::Input::GetButtonDown("Horizontal")) TrocarAba(aba + (eng::Input::GetAxis("Horizontal") > 0 ? 1 : -1));
}

void GUIMenuPlacares::OnGUI() {
  if (!guiRects) return;
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  ServicoOnline& s = ServicoOnline::Get();
  GUI::BeginGroup(guiRects->grStats);
  GUI::Box(guiRects->bgBoxMenus, "", "boxBgTransparente");
  GUI::Label(guiRects->lbTituloMenus, TextoDoOnline(TextoOnline::PLACARES), "textoGrandeCentro");
  GUI::Box(Rect(271, 246, 434, 4), "", "4x4branco");

  // The tabs: two rows, the daily run's alone below the four boards.
  for (int i = 0; i < 5; ++i) {
    const Rect r = i < 4 ? Rect(178 + (i % 2) * 312, 262 + (i / 2) * 78, 304, 72) : Rect(334, 418, 304, 72);
    if (i == aba) GUI::Box(Rect(r.x - 6, r.y - 4, r.width + 12, r.height + 8), "", "bgSelecaoIdioma");
    GUI::SetNextControlName(std::string("btPlacar") + std::to_string(i));
    if (GUI::Button(r, TextoDoOnline(kAbas[i]), "botao") && i != aba) {
      Utilidades::SomDeClique();
      TrocarAba(i);
    }
    if (i == aba) GUI::Box(Rect(r.x + 16, r.y + r.height + 2, r.width - 32, 5), "", "4x4branco");
  }

  GUI::BeginGroup(Rect(204, 510, 570, 700));
  const ServicoOnline::Placar& p = s.GetPlacar(ServicoOnline::kPlacares[aba]);
  if (!s.Conectado()) {
    GUI::Label(Rect(0, 120, 570, 200),
               TextoDoOnline(s.Trabalhando() ? TextoOnline::PLACARES : TextoOnline::DESCONECTADO),
               "textoMedioGrandeCentro");
    if (s.Trabalhando())
      GUI::Label(Rect(0, 200, 570, 60), Textos::GetInstance().GetTexto(TextosEnum::FR024) + "...",
                 "textoMedioGrandeCentro");
  } else if (p.falhou) {
    GUI::Label(Rect(0, 120, 570, 200), TextoDoOnline(TextoOnline::SEM_RESPOSTA), "textoMedioGrandeCentro");
  } else if (!p.carregado) {
    GUI::Label(Rect(0, 120, 570, 60), Textos::GetInstance().GetTexto(TextosEnum::FR024) + "...",
               "textoMedioGrandeCentro");
  } else {
    GUI::Label(Rect(0, 0, 570, 50),
               p.meuRank
                   ? TextoDoOnline(TextoOnline::SEU_RANK) + std::to_string(*p.meuRank) + "   " + Valor(p.meuValor, aba)
                   : TextoDoOnline(TextoOnline::SEM_RANK),
               "textoMedioGrandeCentro");
    GUI::Box(Rect(0, 52, 570, 2), "", "tracejado");
    float y = 62;
    for (const ServicoOnline::Linha& l : p.linhas) {
      if (y > 600) break;
      if (l.eu) GUI::Box(Rect(-10, y - 2, 590, 50), "", "bgSelecaoIdioma");
      GUI::Label(Rect(0, y, 110, 46), std::to_string(l.rank) + ".", "textoMedioGrandeEsquerda");
      GUI::Label(Rect(100, y, 280, 46), l.nome, "textoMedioGrandeEsquerda");
      GUI::Label(Rect(350, y, 220, 46), Valor(l.valor, aba), "textoMedioGrandeDireita");
      y += 50;
    }
  }
  if (const int n = s.NaFila(); n > 0)
    GUI::Label(Rect(0, 620, 570, 40), TextoDoOnline(TextoOnline::NA_FILA) + std::to_string(n), "textoComum30centro");
  GUI::EndGroup();
  GUI::EndGroup();
  if (BotaoVoltar(*guiRects)) Fechar();
}

}  // namespace game
