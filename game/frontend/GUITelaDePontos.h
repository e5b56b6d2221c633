#pragma once
// The drawn score screen: the game-over panel with the run's distance, coins, emeralds and
// score (trophies and the new-record line where records fell), the page of achievements
// reached with their rewards (drag-scrolled, coasting), and the arrows, menu and replay buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/frontend/TelaDePontos.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class Textos;

class GUITelaDePontos : public TelaDePontos {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  eng::Vector2 posicaoDoScroll{};
  float deltaScroll = 0.0f;
  Textos* textos = nullptr;

  static constexpr float kAlturaLinha = 120.0f;

  void Start() override;
  eng::Rotina PrimeiroAtivo() override;
  void OnGUI() override;

  // One step of the drag scroll: while held the list follows the finger's movement `dy` and
  // remembers it; let go, that step decays by a factor of 5 per second and keeps moving it.
  static void PassoDoArraste(bool segurando, bool tocando, float dy, float dt, float& delta, float& y);

 private:
  void DesenharNavegacao();
  void DesenharPlacares();
  void DesenharConquistas();
  // Texts of the reached achievements, made once when the panel first shows.
  struct Linha {
    std::string nome, descricao, premio;
  };
  std::vector<Linha> linhas_;
  std::string valores_[4];  // distance, coins, emeralds, score
  std::string recompensaTexto_;
  float yAnterior_ = 0.0f;  // the list's scroll at the last repaint
};

}  // namespace game
