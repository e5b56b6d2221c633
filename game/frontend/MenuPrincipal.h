#pragma once
// The main menu's controller: starts a run, opens and closes the submenus by name, asks
// before quitting. Its drawn form (the logo, the sliding bar, the prompt) derives from it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/online/ReceptorOnline.h"

namespace game {

class GameManager;
class PlayerStatus;
class SubMenuPrincipal;

class MenuPrincipal : public eng::Behaviour, public ReceptorOnline {
 public:
  std::string versaoDoJogo = ZAN_VERSION;
  int numeroDaVersao = 100;
  bool msgDeSair = false;
  bool saindo = false;
  eng::Ref<GameManager> gameManager;
  bool subMenuAberto = false;
  eng::Ref<SubMenuPrincipal> transportes;
  eng::Ref<SubMenuPrincipal> menuOptions;
  eng::Ref<SubMenuPrincipal> menuStats;
  eng::Ref<SubMenuPrincipal> menuConquistas;
  eng::Ref<SubMenuPrincipal> menuVisual;
  eng::Ref<PlayerStatus> playerStatus;

  static const std::string& GetVersaoDoJogo();
  static int GetNumeroVersao();
  static MenuPrincipal* GetInstance();

  void Awake() override;
  // After play again the next run starts as soon as the menu is up.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void IniciarJogo();
  virtual void SairDoJogo() { msgDeSair = true; }
  virtual void NaoSairDoJogo() { msgDeSair = false; }
  virtual eng::Rotina SairDoJogoImediatamente();
  virtual void AbrirSubMenu(std::string_view menu);
  virtual bool TemSubMenuAberto() const { return subMenuAberto; }
  virtual void FecharSubMenu();
  virtual eng::Rotina AvaliarJogo();
  // The maker's page of games; `linkMaisJogos` is a build setting, empty here.
  virtual void MaisJogos();
  // Credits the pending gift (coins or emeralds) and saves.
  virtual void PegarBrinde();
  virtual eng::Rotina ConectarAoSocial();
  // Merges a score from the online leaderboards when it is not lower than the profile's.
  void RecebeuLeaderboard(std::string_view placarID, int score) override;
  virtual void NaoRecebeuLeaderboard(std::string_view) {}
  void RecebeuAchievements(std::string_view msg) override;
  virtual void NaoRecebeuAchievements(std::string_view) {}

  std::string linkMaisJogos;

 protected:
  static inline std::string vJogo;
  static inline int nVersao = 0;
  static inline eng::Ref<MenuPrincipal> instancia;
  bool iniciarJa_ = false;
};

}  // namespace game
