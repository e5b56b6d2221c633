/*
 * Draws the achievements list and scrolls it by drag, flick and the vertical input. The texts are
 * built ahead by PrepararLinhas into linhas_, one entry per achievement and in the same order, so
 * index i means the same row in conquistas and in linhas_. OnGUI rebuilds them when the count or
 * the language no longer matches, moves posicaoDoScroll, and then draws the rows that LinhaVisivel
 * accepts. The scroll position is shared with Update, while deltaScroll carries the last drag step
 * over into the coasting.
 */
#include "game/frontend/GUIMenuConquistas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "game/frontend/GUIMenuStats.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosConquistas.h"
#include "game/progression/Utilidades.h"
#include "game/shared/GUIRects.h"

namespace game {

using eng::GUI;
using eng::Rect;

namespace {
constexpr const char* kPrata = "<color='silver'>";
constexpr const char* kFimCor = "</color>";
constexpr float kParado = 0.05f;  // a coasting step this small has stopped
}  // namespace

// Works on the row's bottom edge. Scrolled to 0, row 7 ends at 960 and is drawn, while row 8 ends
// at 1080, past 1070: its top at 960 is already below the 950 units of the view.
bool GUIMenuConquistas::LinhaVisivel(int i, float scrollY) {
  const float b = kAlturaLinha * static_cast<float>(i + 1);
  return scrollY <= b && b <= scrollY + kJanelaVisivel;
}

// With delta 10 and dt 0.02 the step becomes 9. Without the cut to zero it would keep shrinking
// and the list would creep on.
float GUIMenuConquistas::Desacelerar(float delta, float dt) {
  delta += delta * -5.0f * dt;
  return std::fabs(delta) < kParado ? 0.0f : delta;
}

void GUIMenuConquistas::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  // Height of the scroll view's content, 1200 for ten achievements, and 0 while there is no
  // catalog.
  hListaConquistas = conquistas ? static_cast<int>(kAlturaLinha) * static_cast<int>(conquistas->size()) : 0;
  textos = &Textos::GetInstance();
}

// The base class binds first, because the rows are then built from conquistas and
// textosConquistas. Clearing both scroll values makes the list open at its top and at rest.
void GUIMenuConquistas::VincularAoAtivar() {
  MenuConquistas::VincularAoAtivar();
  posicaoDoScroll.y = 0.0f;
  deltaScroll = 0.0f;
  PrepararLinhas();
}

// Height and rows must change together, or the scroll view would end before or after the last row.
// The scroll position is left as it is.
void GUIMenuConquistas::ConquistasMudaram() {
  hListaConquistas = conquistas ? static_cast<int>(kAlturaLinha) * static_cast<int>(conquistas->size()) : 0;
  PrepararLinhas();
}

void GUIMenuConquistas::PrepararLinhas() {
  linhas_.clear();
  if (!conquistas) return;
  const Textos& t = Textos::GetInstance();
  // Remembered so that OnGUI can tell when the texts were made in another language.
  idiomaDasLinhas_ = t.IdiomaAtual();
  const TextosConquistas* tc = textosConquistas.get();
  linhas_.reserve(conquistas->size());
  for (const Conquista& c : *conquistas) {
    Linha l;
    // Without the text table the code stands in for the name and the description stays empty.
    std::string nome = tc ? tc->GetNome(c.codigo) : c.codigo;
    std::string descricao = tc ? tc->GetDescricaoReplace(c.codigo, c.valor) : std::string();
    std::string premio = Utilidades::FormatarNumero(c.premio);
    if (c.conquistada) {
      // The strings are moved, so nome, descricao and premio must not be read after this in the
      // same turn.
      l = {std::move(nome), std::move(descricao), std::move(premio)};
    } else if (c.escondida) {
      // A hidden achievement not yet reached shows neither its name nor its prize; once reached it
      // takes the branch above.
      l.nome = kPrata + t.GetTexto(TextosEnum::DESCONHECIDO) + kFimCor;
      l.descricao = kPrata + t.GetTexto(TextosEnum::FR003) + kFimCor;
      l.premio = std::string(kPrata) + "?????" + kFimCor;
    } else {
      l.nome = kPrata + nome + kFimCor;
      l.descricao = kPrata + descricao + kFimCor;
      l.premio = kPrata + premio + kFimCor;
    }
    linhas_.push_back(std::move(l));
  }
}

void GUIMenuConquistas::Update() {
  if (eng::Input::GetButtonDown("Back")) {
    Fechar();
    return;
  }
  // Up and down (arrow keys, a pad's stick or d-pad) scroll the list too.
  if (eng::Input::GetButton("Vertical")) {
    constexpr float kVelocidadeTeclas = 900.0f;  // reference units per second
    // A positive axis is up, which lowers the offset. Held fully at 60 frames a second it moves 15
    // units a frame, and unscaled time keeps it working while the game's time is stopped.
    posicaoDoScroll.y -= eng::Input::GetAxis("Vertical") * kVelocidadeTeclas * eng::Time::unscaledDeltaTime;
    // Drops any coasting left from a flick, which would otherwise add to the keys' movement.
    deltaScroll = 0.0f;
  }
}

// The index must be valid in both conquistas and linhas_; OnGUI's loop checks that. The group puts
// the row's top at 0, so the rectangles below are the same for every row.
void GUIMenuConquistas::DesenharLinha(size_t i) {
  const Conquista& c = (*conquistas)[i];
  const Linha& l = linhas_[i];
  const float b = kAlturaLinha * static_cast<float>(i + 1);
  GUI::BeginGroup(Rect(0, b - kAlturaLinha, 614, kAlturaLinha));
  if (c.conquistada) {
    GUI::Box(Rect(0, 0, 614, 120), "", "bgFaixaHorizontal");
    GUI::DrawTexture(Rect(4, 4, 108, 108), c.img, eng::ScaleMode::ScaleToFit);
    GUI::Label(Rect(128, 8, 340, 50), l.nome, "textoNormalEsquerdaAjustado");
    GUI::Label(Rect(128, 58, 340, 64), l.descricao, "textoDescricao");
    GUI::Label(Rect(490, 80, 122, 30), l.premio, "textoNormalCentro");
  } else {
    GUI::Box(Rect(0, 0, 924, 120), "", "bgFaixaHorizontalPB");
    GUI::Label(Rect(4, 4, 108, 108), "", "iconeConquistaPB");
    GUI::Label(Rect(128, 8, 340, 50), l.nome, "textoNormalEsquerdaAjustado");
    GUI::Label(Rect(128, 58, 340, 64), l.descricao, "textoDescricao");
    GUI::Label(Rect(494, 80, 122, 30), l.premio, "textoNormalCentro");
  }
  GUI::Label(Rect(526, 10, 50, 50), "", "moeda");
  GUI::Box(Rect(112, 56, 378, 4), "", "4x4branco");
  GUI::Box(Rect(488, 0, 4, 120), "", "4x4branco");
  GUI::EndGroup();
}

void GUIMenuConquistas::OnGUI() {
  AcompanharConquistas();
  if (!guiRects || !conquistas) return;
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  const bool repaint = eng::Event::current().type == eng::EventType::Repaint;
  if (repaint && (linhas_.size() != conquistas->size() || Textos::GetInstance().IdiomaAtual() != idiomaDasLinhas_))
    PrepararLinhas();
  GUI::BeginGroup(guiRects->grStats);

  // Drag scrolling: the list follows the finger, and after a flick it coasts to a stop. The
  // step is taken once a frame, in the repaint, in reference units so it matches the finger.
  GUI::SetNextControlName("listaConquistas");
  // An unstyled button over the list reports whether it is being held. It is 48 units narrower
  // than the scroll view, which leaves the strip at the right edge out of the drag.
  const bool segurando = GUI::RepeatButton(Rect(162, 260, 606, 950), "", "");
  if (repaint) {
    // Screen pixels per reference unit: at a scale of 0.5, a finger moving 10 pixels scrolls 20
    // units. The lower bound avoids a division by zero.
    const float escala = std::max(1e-6f, std::fabs(guiRects->matrix.at(1, 1)));
    if (segurando && eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Moved) {
      deltaScroll = eng::Input::GetTouch(0).deltaPosition.y / escala;
      posicaoDoScroll.y += deltaScroll;
    } else if (!segurando && deltaScroll != 0.0f) {
      deltaScroll = Desacelerar(deltaScroll, eng::Time::deltaTime);
      posicaoDoScroll.y += deltaScroll;
    }
  }

  GUI::Box(guiRects->bgBoxConquistas, "", "boxBgTransparente");
  GUI::Label(guiRects->lbTituloMenus, textos ? textos->GetTexto(TextosEnum::CONQUISTAS) : "", "textoGrandeCentro");
  GUI::Box(Rect(162, 256, 650, 4), "", "4x4branco");

  // Kept to compare with the position BeginScrollView hands back: a difference means that the view
  // changed it, as at the ends of the list.
  const float antes = posicaoDoScroll.y;
  posicaoDoScroll = GUI::BeginScrollView(Rect(162, 260, 654, 950), posicaoDoScroll,
                                         Rect(0, 0, 604, static_cast<float>(hListaConquistas)));
  // Coasting into either end of the list stops there.
  if (posicaoDoScroll.y != antes && !segurando) deltaScroll = 0.0f;
  // Both sizes bound the loop because linhas_ is rebuilt in the repaint alone, so in another pass
  // it may still have the old count.
  for (size_t i = 0; i < conquistas->size() && i < linhas_.size(); ++i)
    if (LinhaVisivel(static_cast<int>(i), posicaoDoScroll.y)) DesenharLinha(i);
  GUI::EndScrollView();
  GUI::Box(Rect(162, 1206, 650, 4), "", "4x4branco");
  GUI::EndGroup();
  if (BotaoVoltar(*guiRects)) Fechar();
}

}  // namespace game
