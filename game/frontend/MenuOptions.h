#pragma once
// The options submenu's rules: on/off sliders that snap and apply when the player lets go,
// the language cycle that retranslates every text at once, and saving the profile when the
// menu closes (and when the application is paused or quit while it is open).
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/localization/Idioma.h"

namespace game {

class Opcoes;

class MenuOptions : public SubMenuPrincipal {
 public:
  float audioSlider = 1.0f;
  float vibrarSlider = 1.0f;
  float dicasSlider = 1.0f;
  float socialSlider = 0.0f;  // op.g: signed in to the online service
  float modoEconomicoSlider = 0.0f;
  // The accessibility page: its sliders, and the action waiting for a key (-1: none).
  bool paginaAcessibilidade = false;
  float legendasSlider = 0.0f;
  float movimentoReduzidoSlider = 0.0f;
  float textoGrandeSlider = 0.0f;
  float toqueUmaMaoSlider = 0.0f;
  float vozesSlider = 1.0f;
  int acaoAguardandoTecla = -1;
  Idioma idioma = Idioma::ENGLISH;
  Opcoes* opcoes = nullptr;  // the profile's record, process-wide
  int numeroDeIdiomas = 5;
  std::string idiomaStr;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool pausado) override;
  void OnApplicationQuit() override;

  // Snaps each slider to 0 or 1 and writes the ones that changed into the options.
  virtual void VerificarValores();
  virtual void LogarNoSocial();
  virtual void DeslogarDoSocial();
  virtual void BaixarDadosDoICloud() {}
  // +1: the next language, -1: the previous one, wrapping both ways.
  virtual void TrocarIdioma(int sentido);
  // Waits for the next key to bind to `acao`; LerTeclaAguardada takes it (Escape cancels).
  void AguardarTecla(int acao);
  // True while a key is awaited, including the frame the wait ends (that key is used up).
  bool LerTeclaAguardada();
  void Fechar() override;

  // The language's name in its own language; empty for a value outside the five.
  static const char* GetIdiomaString(Idioma i);

 protected:
  void VincularAoAtivar() override;
  void Salvar();
};

}  // namespace game
