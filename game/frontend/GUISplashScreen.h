#pragma once
// The first screen: caps the frame rate, keeps the screen awake, shows the logo for half a
// second and loads the game scene. Tab on it (or --adjust-screen) opens the screen-size
// adjustment: a full-screen test picture the player grows or shrinks (arrow keys or the
// on-screen arrows) until it fits, then confirms (Jump or OK); the factor scales every GUI.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"

namespace eng {
class GameObject;
class Texture;
}  // namespace eng

namespace game {

class GUISplashScreen : public eng::Behaviour {
 public:
  static constexpr const char* kCenaJogo = "Jogo";
  static constexpr float kTempoDoLogo = 0.5f;
  static constexpr float kPassoPorSegundo = 0.1f;

  eng::Ref<eng::GameObject> logos;
  eng::Ref<eng::GameObject> logoZandorinho;
  eng::Ref<eng::GameObject> msg;
  eng::Ref<eng::GameObject> msgAjuste;
  std::shared_ptr<eng::Texture> figuraAjusteTela;
  eng::GUIStyle estiloAjusteTela;
  bool ajustarTela = false;
  float vlAjusteTela = 1.0f;
  bool ajustarAoAbrir = false;  // --adjust-screen: open in the adjustment mode

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  virtual eng::Rotina CarregarJogo();
  virtual void ConfigurarTela();
  virtual void AjustarTela(float vl);
  virtual eng::Rotina SalvarAjusteTela();

  // The factor after holding a direction `vl` for `dt` seconds: 0.1 per second whatever the
  // axis' size, held to the range the layout accepts.
  static float PassoDoAjuste(float atual, float vl, float dt);

 private:
  bool salvando_ = false;
};

}  // namespace game
