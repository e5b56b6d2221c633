/*
 * Draws the end-of-run screen on top of the TelaDePontos logic. PrimeiroAtivo turns the results
 * into strings once, and OnGUI then draws from those strings on every pass, choosing the scores or
 * the achievements by telaAtiva and adding the navigation. The rows in linhas_ match conquistas by
 * index, so the two must keep the same order. Between repaints, yAnterior_ and deltaScroll carry
 * the list's position and its coasting speed.
 */
#include "game/frontend/GUITelaDePontos.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosConquistas.h"
#include "game/progression/GameInfo.h"
#include "game/progression/Opcoes.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Utilidades.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

// The fields are filled before the base Start runs, so anything it sets going finds them ready;
// PrimeiroAtivo uses playerInfo without a null check.
void GUITelaDePontos::Start() {
  posicaoDoScroll = {};
  deltaScroll = 0.0f;
  playerInfo = &PlayerInfo::GetPlayerInfo();
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  textos = &Textos::GetInstance();
  TelaDePontos::Start();
}

eng::Rotina GUITelaDePontos::PrimeiroAtivo() {
  // The base routine pays the rewards and waits; the texts are ready before the panel shows.
  StartCoroutine(TelaDePontos::PrimeiroAtivo(), "TelaDePontos");
  // Emptied first, so running the routine again does not add the rows twice.
  linhas_.clear();
  if (conquistas) {
    linhas_.reserve(conquistas->size());
    for (const Conquista& c : *conquistas) {
      Linha l;
      // Without the text table the row falls back to the raw code as its name and an empty
      // description.
      l.nome = textosConquistas ? textosConquistas->GetNome(c.codigo) : c.codigo;
      l.descricao = textosConquistas ? textosConquistas->GetDescricaoReplace(c.codigo, c.valor) : std::string();
      l.premio = Utilidades::FormatarNumero(c.premio);
      linhas_.push_back(std::move(l));
    }
  }
  // Grouped like each reward above it, so 1,500 and 1,500 read alike.
  recompensaTexto_ = Utilidades::FormatarNumero(recompensa);
  // The slots are read by fixed index in DesenharPlacares: distance, coins, emeralds, points.
  valores_[0] = std::to_string(playerInfo->distancia) + " m";
  valores_[1] = std::to_string(playerInfo->GetMoedasColetadas());
  valores_[2] = std::to_string(playerInfo->GetEsmeraldasColetadas());
  valores_[3] = std::to_string(playerInfo->pontos);
  co_await eng::ProximoQuadro();
}

// While held and touching, y moves by dy and delta remembers that last movement. After release
// delta loses 5 * dt of itself per step and y moves by what is left: with delta 10 and dt 0.02 it
// becomes 9 and y gains 9, then 8.1. Held without touching, nothing changes.
void GUITelaDePontos::PassoDoArraste(bool segurando, bool tocando, float dy, float dt, float& delta, float& y) {
  if (segurando) {
    if (tocando) {
      delta = dy;
      y += dy;
    }
  } else if (delta != 0.0f) {
    delta += delta * -5.0f * dt;
    y += delta;
  }
}

void GUITelaDePontos::OnGUI() {
  if (!mostrarInterface || !textos) return;
  if (guiRects) GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  GUI::BeginGroup(guiRects ? guiRects->grTelaDePontos : Rect(-128, -70, 976, 1280));

  GUI::BeginGroup(Rect(236, 234, 504, 100));
  GUI::Box(Rect(0, 0, 504, 140), "", "boxBgTransparente");
  GUI::Label(Rect(0, 8, 504, 100), textos->GetTexto(TextosEnum::FIM_DE_JOGO), "textoMedioGrandeCentro");
  GUI::EndGroup();
  GUI::Box(Rect(205, 330, 566, 702), "", "boxBgTransparente");

  // Any other value of telaAtiva draws only the heading, the backing box and the navigation here.
  if (telaAtiva == TelasFimDeJogo::PLACARES)
    DesenharPlacares();
  else if (telaAtiva == TelasFimDeJogo::CONQUISTAS)
    DesenharConquistas();
  DesenharNavegacao();
  GUI::EndGroup();
}

void GUITelaDePontos::DesenharNavegacao() {
  if (GameInfo::UtilizandoGamepad() || !guiRects) return;
  const GUIRects& g = *guiRects;
  // While iTelas is above zero the player can only go forward: returning here also leaves out the
  // menu, play-again and replay buttons.
  if (iTelas > 0) {
    GUI::SetNextControlName("btProximo");
    if (GUI::Button(g.btAvancar, ">>", "botao")) ProximaTela();
    return;
  }
  const float y = g.btAvancar.y;
  // The arrows appear only when there is something besides the scores to browse. The scores come
  // first, so "<<" is inactive there.
  if (conquistas || temProgressoCamelo) {
    if (telaAtiva == TelasFimDeJogo::PLACARES) {
      GUI::Label(Rect(200, y, 100, 94), "<<", "botaoInativo");
      GUI::SetNextControlName("btProximo");
      if (GUI::Button(Rect(678, y, 100, 94), ">>", "botao")) ProximaTela();
    } else {
      GUI::SetNextControlName("btAnterior");
      if (GUI::Button(Rect(200, y, 100, 94), "<<", "botao")) TelaAnterior();
      // Going forward from the achievements needs the progress screen to exist; otherwise, and on
      // the last screen, ">>" is inactive.
      if (telaAtiva == TelasFimDeJogo::CONQUISTAS && temProgressoCamelo) {
        GUI::SetNextControlName("btProximo");
        if (GUI::Button(Rect(678, y, 100, 94), ">>", "botao")) ProximaTela();
      } else {
        GUI::Label(Rect(678, y, 100, 94), ">>", "botaoInativo");
      }
    }
  }
  GUI::BeginGroup(g.btVoltarAoMenu);
  GUI::SetNextControlName("btVoltarAoMenu");
  if (GUI::Button(Rect(0, 0, 100, 94), "", "botao")) VoltarAoMenu();
  GUI::Label(Rect(15, 12, 64, 64), "", "btMenu");
  GUI::EndGroup();
  GUI::BeginGroup(g.btJogarDeNovo);
  GUI::SetNextControlName("btJogarDeNovo");
  if (GUI::Button(Rect(0, 0, 100, 94), "", "botaoVerde")) TentarDeNovo();
  GUI::Label(Rect(15, 12, 64, 64), "", "btJogarDeNovo");
  GUI::EndGroup();
  // The run just played, again, as a replay.
  if (ReplayRecorder::Get().TemUltima()) {
    GUI::SetNextControlName("btAssistir");
    if (GUI::Button(Rect(g.btVoltarAoMenu.xMax() + 14, g.btVoltarAoMenu.y, 210, g.btVoltarAoMenu.height),
                    textos->GetTexto(TextosEnum::ASSISTIR), "botao"))
      ReplayPlayer::Assistir(ReplayRecorder::Get().Ultima(), ReplayPlayer::Origem::TELA_DE_PONTOS);
  }
}

void GUITelaDePontos::DesenharPlacares() {
  const char* nomeE = "textoMedioGrandeEsquerda";
  const char* valorD = "textoMedioGrandeDireita";
  // Draws one score row. The value is right-aligned and ends at 481 + 224 = 705, which leaves the
  // trophy at 714 clear of it.
  auto linha = [&](float yNome, float yTrofeu, TextosEnum nome, const std::string& valor, NomePlacar n) {
    GUI::Label(Rect(266, yNome, 320, 50), textos->GetTexto(nome), nomeE);
    GUI::Label(Rect(481, yNome, 224, 50), valor, valorD);
    // placar is indexed by the NomePlacar value, so reordering that enum would put trophies on the
    // wrong rows.
    if (placar[static_cast<int>(n)].Highscore()) GUI::Label(Rect(714, yTrofeu, 40, 37), "", "trofeu");
  };
  linha(406, 412, TextosEnum::DISTANCIA, valores_[0], NomePlacar::DISTANCIA);
  GUI::Label(Rect(254, 467, 460, 2), "", "tracejado");
  linha(493, 500, TextosEnum::MOEDAS, valores_[1], NomePlacar::MOEDAS);
  GUI::Label(Rect(254, 557, 460, 2), "", "tracejado");
  linha(583, 590, TextosEnum::ESMERALDAS, valores_[2], NomePlacar::ESMERALDAS);
  GUI::Label(Rect(254, 647, 460, 2), "", "tracejado");
  GUI::Label(Rect(205, 700, 566, 100), textos->GetTexto(TextosEnum::PONTUACAO), "textoGrandeCentro");
  GUI::Label(Rect(205, 800, 566, 100), valores_[3], "textoGrandeCentro");
  if (placar[static_cast<int>(NomePlacar::PONTOS)].Highscore()) {
    GUI::SetNextControlName("lbNovoRecorde");
    GUI::Label(Rect(205, 880, 566, 30), textos->GetTexto(TextosEnum::NOVO_RECORDE) + "!!!", "textoNormalCentro");
  }
}

void GUITelaDePontos::DesenharConquistas() {
  GUI::Label(Rect(214, 338, 556, 100), textos->GetTexto(TextosEnum::CONQUISTAS_ALCANCADAS), "textoMedioGrandeCentro");
  const size_t n = conquistas ? conquistas->size() : 0;
  // The content is as tall as all the rows together, and with no achievements it has no height.
  // The 510 of the visible area is repeated in the scroll limit below; change both together.
  posicaoDoScroll = GUI::BeginScrollView(Rect(209, 424, 606, 510), posicaoDoScroll,
                                         Rect(0, 0, 436, kAlturaLinha * static_cast<float>(n)));
  // Bounded by both lists, because linhas_ is filled by PrimeiroAtivo and may be shorter than
  // conquistas.
  for (size_t i = 0; i < n && i < linhas_.size(); ++i) {
    const Conquista& c = (*conquistas)[i];
    // A separate ID scope per row keeps the controls of one row distinct from those of the next.
    GUI::PushID(static_cast<int>(i));
    GUI::BeginGroup(Rect(0, kAlturaLinha * static_cast<float>(i), 558, kAlturaLinha));
    GUI::Box(Rect(0, 0, 558, 120), "", "bgFaixaHorizontal");
    if (c.img) GUI::DrawTexture(Rect(4, 4, 108, 108), c.img, eng::ScaleMode::ScaleToFit);
    GUI::Label(Rect(128, 8, 280, 50), linhas_[i].nome, "textoNormalEsquerda");
    GUI::Label(Rect(128, 58, 280, 64), linhas_[i].descricao, "textoMenorEsquerda");
    GUI::Label(Rect(470, 10, 50, 50), "", "moeda");
    GUI::Label(Rect(112, 56, 322, 4), "", "4x4branco");
    GUI::Label(Rect(432, 0, 4, 120), "", "4x4branco");
    GUI::Label(Rect(434, 80, 122, 30), linhas_[i].premio, "textoNormalCentro");
    GUI::EndGroup();
    GUI::PopID();
  }
  GUI::EndScrollView();
  GUI::Label(Rect(209, 420, 558, 4), "", "4x4branco");
  GUI::Label(Rect(209, 930, 558, 4), "", "4x4branco");
  GUI::Label(Rect(234, 934, 650, 100), textos->GetTexto(TextosEnum::RECOMPENSA) + ":", "textoMedioGrandeEsquerda");
  GUI::Label(Rect(480, 934, 260, 100), recompensaTexto_, "textoMedioGrandeDireita");

  // The view follows the finger itself; what it adds is the coast once the finger lets go.
  if (eng::Event::current().type == eng::EventType::Repaint) {
    const bool segurando = eng::Input::GetMouseButton(0);
    // How far the scroll view itself moved since the last repaint.
    const float movido = posicaoDoScroll.y - yAnterior_;
    // yAnterior_ is updated by reference. Held, from 100 with the view at 112, movido is 12 and it
    // becomes 112; on release with dt 0.02, delta falls to 10.8 and it goes on to 122.8.
    PassoDoArraste(segurando, segurando, movido, eng::Time::unscaledDeltaTime, deltaScroll, yAnterior_);
    // The furthest scroll puts the last row at the bottom of the view; a list shorter than 510
    // gives zero and stays put.
    const float maximo = std::max(0.0f, kAlturaLinha * static_cast<float>(n) - 510.0f);
    posicaoDoScroll.y = std::clamp(yAnterior_, 0.0f, maximo);
    // A difference means the clamp cut the movement at an end of the list, so the coast stops
    // there instead of pushing on against the edge.
    if (posicaoDoScroll.y != yAnterior_) deltaScroll = 0.0f;
    yAnterior_ = posicaoDoScroll.y;
  }

  if (playerInfo && playerInfo->GetOpcoes().GetSocial()) {
    if (guiRects) {
      GUI::BeginGroup(guiRects->btTwitter);
      // The social service's achievement view would open here; none is connected.
      GUI::Button(Rect(0, 0, 100, 94), "", "botao");
      GUI::Label(Rect(27, 17, 41, 61), "", "btAchievements");
      GUI::EndGroup();
    }
  }
}

}  // namespace game
