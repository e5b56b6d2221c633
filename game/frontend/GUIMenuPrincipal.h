#pragma once
// The main menu as the player sees it over the idle scene: the fade from black, the compact
// wallet, the logo, the blinking invitation, the sliding bar of submenu buttons and the quit
// question. Touching the character (or Space) starts a run.
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/frontend/MenuPrincipal.h"

namespace eng {
class GUISkin;
class Texture;
}  // namespace eng

namespace game {

class GUIRects;
class Textos;

class GUIMenuPrincipal : public MenuPrincipal {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  float guiAlfa = 1.0f;
  float yMenu = 100.0f;
  bool menuVisivel = false;
  std::shared_ptr<eng::Texture> seta;
  std::shared_ptr<eng::Texture> setaCima, setaBaixo;  // scene settings
  std::shared_ptr<eng::Texture> btOpcoes;             // scene setting
  Textos* textos = nullptr;

  static constexpr float kYEscondido = 100.0f;
  static constexpr float kVelocidadeBarra = 500.0f;  // reference units per second

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void IniciarJogo() override;
  void FecharSubMenu() override;

  virtual eng::Rotina FadeOut(float delay);
  virtual eng::Rotina MostrarMenu();
  virtual eng::Rotina EsconderMenu();

  // The invitation's opacity at time t: a triangle wave 0 → 1 → 0 over two seconds.
  static float AlfaDoConvite(double t);
  // One frame of the bar sliding up (cut toward zero to a whole unit) and down.
  static float PassoMostrar(float y, float dt);
  static float PassoEsconder(float y, float dt);
  bool BarraMovendo() const { return movendo_; }

 protected:
  void DesenharBarra();
  void DesenharPerguntaDeSair();
  void DesenharBrinde();
  // `r` (in a group at x = `xGrupo`) widened to both edges of the window.
  eng::Rect FaixaDaTela(eng::Rect r, float xGrupo) const;
  // The daily run's entry beside the character; true when it was pressed.
  bool DesenharCorridaDiaria();
  // Gamepad focus: the buttons it cycles through and what pressing one does.
  void AtualizarGamepad();
  // A touch on the character, or Space: hides the bar when it is up, else starts the run (true).
  bool ToqueNoPersonagem();
  void AcionarBotao(const std::string& nome);
  bool Focado(const char* nome) const;
  const char* EstiloBotao(const char* nome) const;

  bool movendo_ = false;
  long quadroDoFechamento_ = -1;
};

}  // namespace game
