#pragma once
// The leaderboard screen, opened from the stats menu: five tabs (the four boards and today's
// daily run), the players around me or my friends, from the online service. Its account page
// shows the friend code, makes a link code for a second device, takes one from another device,
// lists the friends and adds one by code (entered on an on-screen keypad, or typed).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/frontend/SubMenuPrincipal.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class GUIMenuStats;

// A submenu of its own (the idle screen leaves touches to it), closing back to the stats.
class GUIMenuPlacares : public SubMenuPrincipal {
 public:
  enum class Pagina { PLACARES, CONTA, CODIGO };
  // What the code being entered is for.
  enum class Entrada { LIGACAO, AMIGO };

  int aba = 0;          // index into ServicoOnline::kPlacares
  bool amigos = false;  // the friends view instead of the players around me
  eng::Ref<GUIMenuStats> voltarPara;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  void TrocarAba(int nova);
  void TrocarVista(bool paraAmigos);
  void AbrirPagina(Pagina p);
  // The keypad: a letter of the code alphabet, erasing one, sending the code.
  void Digitar(char c);
  void Apagar();
  void Confirmar();
  void Fechar() override;
  Pagina pagina() const { return pagina_; }
  const std::string& codigoDigitado() const { return codigo_; }

  static constexpr const char* kAlfabeto = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  static constexpr size_t kTamanhoDoCodigo = 8;

 private:
  void DesenharPlacares();
  void DesenharConta();
  void DesenharCodigo();
  void Voltar();
  void AtualizarFoco();
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  Pagina pagina_ = Pagina::PLACARES;
  Entrada entrada_ = Entrada::LIGACAO;
  std::string codigo_;
  std::vector<std::string> foco_;  // the gamepad's focus list on the open page
};

}  // namespace game
