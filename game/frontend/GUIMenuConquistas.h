#pragma once
// The achievements submenu drawn: every achievement of the catalog in order, reached ones in
// colour, the others grey and the hidden ones masked, in a list that scrolls by dragging (and
// coasts after a flick) or by the mouse wheel. Only the rows in sight are drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/frontend/MenuConquistas.h"
#include "game/localization/Idioma.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class Textos;

class GUIMenuConquistas : public MenuConquistas {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  eng::Vector2 posicaoDoScroll;
  float deltaScroll = 0.0f;
  int hListaConquistas = 0;
  Textos* textos = nullptr;

  static constexpr float kAlturaLinha = 120.0f;
  static constexpr float kJanelaVisivel = 1070.0f;  // the view's height and one row

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Whether row `i` is drawn with the list scrolled to `scrollY`: its bottom edge lies within
  // [scrollY, scrollY + 1070].
  static bool LinhaVisivel(int i, float scrollY);
  // One frame of coasting after a flick: the step decays by five times the frame time.
  static float Desacelerar(float delta, float dt);

 protected:
  void VincularAoAtivar() override;
  void ConquistasMudaram() override;

 private:
  // The texts of each row, made when the menu opens (and again if the language changes), so
  // drawing allocates nothing.
  struct Linha {
    std::string nome, descricao, premio;
  };
  void PrepararLinhas();
  void DesenharLinha(size_t i);
  std::vector<Linha> linhas_;
  Idioma idiomaDasLinhas_ = Idioma::ENGLISH;
};

}  // namespace game
