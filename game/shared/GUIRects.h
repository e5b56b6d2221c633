#pragma once
// The one layout every screen draws into: a 720 x 1280 portrait reference space (origin top
// left, y down) mapped onto the screen by `matrix`, the named rectangles of the screens, and
// the player's screen-size adjustment (preference "ajusteTela") that scales it about the centre.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/services/Application.h"

namespace game {

class GUIRects {
 public:
  virtual ~GUIRects() = default;

  // The shared layout, built on first use; it lives for the whole process.
  static GUIRects* GetInstance();
  // Caches the ratio and replaces the shared layout with a fresh one for the current screen.
  static GUIRects* NewInstance();
  // Long side over short side, >= 1; computed once per process (1 for a zero-sized screen).
  static float GetRatio();
  // Drops the shared layout and the cached ratio (tests).
  static void Reset();
  // Rebuilds the shared layout in place when the screen's size is no longer the one it was
  // built for (a resized window, full screen, a phone turned), keeping the adjustment factor
  // in use. Screens keep their pointer to it. True when it rebuilt.
  static bool AcompanharTela();
  // The stored adjustment factor as the layout reads it: 1 when it is missing, not finite or
  // outside the range the adjustment screen offers.
  static float LerAjusteArmazenado();
  static constexpr float kAjusteMinimo = 0.5f, kAjusteMaximo = 1.5f;
  static constexpr const char* kChaveAjuste = "ajusteTela";

  // Rebuilds `matrix` for the adjustment factor `vl` (1 = none) from the size of construction,
  // so repeated calls do not compound.
  virtual void AtualizarMatriz(float vl);
  // Follows a change of the screen's safe area (the notch, the rounded corners): the
  // reference space is fitted inside it again, in place (the screens keep this layout's
  // address). True when it moved.
  bool SeguirAreaSegura();
  // The same for the shared layout, when there is one (none is built for it).
  static void AcompanharAreaSegura();

  static inline float screenRatio = 0.0f;

  eng::Vector3 offset{};
  float w = 0.0f;
  float h = 0.0f;
  float heightFixo = 1280.0f;
  float widthFixo = 720.0f;
  eng::Matrix4x4 matrix;  // identity until built
  float ajuste = 1.0f;    // the factor the matrix was last built with

  eng::Rect grBoxDicas, bgBoxMenus, lbTituloMenus, btVoltar, grCreditos, grStats, grOpcoes, grTransportes,
      grCustomizarCamelo, grTelaDePontos, btSocial, bgBoxMsgSair, grBoxMsgSair, grMenuPrincipal, btCreditos, btOpcoes,
      btStats, btTransportes, btConquistas, btMaisJogos, lbToqueNoZandorinho, btJogar, grPressioneParaJogar, lbLogo,
      btAvaliarJogo, btVisual, lbCarregandoDados, btPausePlay, grMenuPause, bgMenuPause, grSalvarJogador, telaBranca,
      grIma, grResistencia, grAtaque, grAssistirVideoAd, btJogarDeNovo, btVoltarAoMenu, btTwitter, btAvancar, btRanking,
      btAchievements, bgBoxConquistas, lbLegenda;
  int32_t xLegendaGamepad = 0;
  int32_t yLegendaGamepad = 0;

  // Reference units to screen pixels (top-left origin) and back, through the matrix.
  eng::Vector2 ParaTela(eng::Vector2 ref) const;
  eng::Vector2 ParaReferencia(eng::Vector2 tela) const;

 protected:
  GUIRects() = default;
  // Screen size the layout was built for.
  float larguraTela_ = 0.0f, alturaTela_ = 0.0f;
  eng::ScreenInsets areaSegura_{};  // the safe area it was fitted in
  // Fits the reference space (w, h, offset) in the screen less its safe area.
  void Encaixar();

 private:
  static std::unique_ptr<GUIRects>& Instancia();
};

// The back button every submenu and the score screen draw at `btVoltar`; true when pressed.
bool BotaoVoltar(const GUIRects& r);

// The tall (portrait) layout: fits the reference space to the screen's height, centred, and
// fills the rectangle table. The only layout there is.
class GUIRectsTall : public GUIRects {
 public:
  GUIRectsTall();
};

}  // namespace game
