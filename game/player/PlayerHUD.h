#pragma once
// The in-run HUD: coin, emerald and distance counters on a canvas, the revive prompt while
// the character is dying (cost, a bar filling as time runs out, the revive button), the
// white flash of a revive, and the compact wallet panel the menus draw.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class CanvasText;
class GUISkin;
}  // namespace eng

namespace game {

class PlayerStatus;
class GUIRects;

class PlayerHUD : public eng::Behaviour {
 public:
  eng::Ref<PlayerStatus> playerStatus;
  eng::Ref<eng::Component> guiMenuInGame;  // the pause menu's GUI, enabled with the HUD
  std::shared_ptr<eng::GUISkin> guiSkin;
  float tempoParaSalvar = 4.0f;
  float contandoTempo = 0.0f;
  bool iniciouRewardedAd = false;
  bool pulouRewardedAd = false;
  bool revivendo = false;
  float alfaRevivendo = 1.0f;
  eng::Ref<eng::GameObject> canvasGO;
  eng::Ref<eng::CanvasText> moedasText;
  eng::Ref<eng::CanvasText> esmeraldasText;
  eng::Ref<eng::CanvasText> distanciaText;
  eng::Ref<eng::CanvasText> latifasText;  // the latifas saved in this run (optional)

  GUIRects* guiRects = nullptr;  // the shared layout: the prompt at grSalvarJogador, the flash at telaBranca
  static constexpr float kLarguraBarra = 374.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  static void HUDCompacto(int moedas, int esmeraldas);
  virtual eng::Rotina EfeitoReviver();
  virtual void SalvarJogador();
  PlayerStatus* GetPlayerStatus() const { return playerStatus.get(); }

  // Width of the countdown bar after `contado` of `total` seconds.
  static float LarguraBarra(float contado, float total);
  // Whether the prompt shows this frame (dying, at rest, not paused, no video playing).
  bool MostrandoPrompt() const;

 protected:
  bool CorpoParado() const;
  int ultimoMoedas_ = -1, ultimoEsmeraldas_ = -1, ultimoDistancia_ = -1, ultimoLatifas_ = -1;
};

}  // namespace game
