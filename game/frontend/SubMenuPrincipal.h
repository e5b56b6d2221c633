#pragma once
// Base of every submenu of the main menu: binds to the menu, the profile and the player
// status, and closes back to the main menu.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MenuPrincipal;
class PlayerInfo;
class PlayerStatus;

class SubMenuPrincipal : public eng::Behaviour {
 public:
  eng::Ref<MenuPrincipal> menuPrincipal;
  PlayerInfo* playerInfo = nullptr;  // process-wide, outlives every scene
  eng::Ref<PlayerStatus> playerStatus;

  void Awake() override { VincularNaCriacao(); }
  void OnEnable() override {
    if (!aberto_) ++abertos_;
    aberto_ = true;
    VincularAoAtivar();
  }
  void OnDisable() override {
    if (aberto_) --abertos_;
    aberto_ = false;
  }
  // Whether any submenu is open: the idle screen then leaves touches to it.
  static bool AlgumAberto() { return abertos_ > 0; }

  // Disables the submenu and hands the screen back to the main menu.
  virtual void Fechar();
  // The name the main menu knows it by: one naming "Transportes" is the ride menu, one naming
  // "Visual" or "CustomizarZandorinho" the visual menu. By default its object's name.
  virtual std::string_view NomeDoMenu() const;

 protected:
  virtual void VincularNaCriacao();
  virtual void VincularAoAtivar();

 private:
  bool aberto_ = false;
  static inline int abertos_ = 0;
};

}  // namespace game
