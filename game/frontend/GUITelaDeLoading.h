#pragma once
// The loading screen between runs: the character runs at quarter speed under a "Loading..."
// caption in the player's language for a second and a half, then the game scene loads again.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace eng {
class Animation;
class CanvasText;
}  // namespace eng

namespace game {

class Textos;

class GUITelaDeLoading : public eng::Behaviour {
 public:
  static constexpr const char* kCenaJogo = "jogo";
  eng::Ref<eng::CanvasText> textoGUI;
  eng::Ref<eng::Animation> animZando;
  Textos* textos = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual eng::Rotina PrimeiroAtivo();
  // An advertisement banner was closed: go on to the game.
  virtual void FechouBanner();
  virtual eng::Rotina CarregarMenu();
};

}  // namespace game
