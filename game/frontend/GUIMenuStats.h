#pragma once
// The stats submenu drawn: the per-run records and the career totals from the profile.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/frontend/MenuStats.h"
#include "game/localization/Textos.h"
#include "game/replay/ReplayStore.h"

namespace eng {
class GUISkin;
}

namespace game {

class GUIRects;
class Textos;

class GUIMenuStats : public MenuStats {
 public:
  GUIRects* guiRects = nullptr;
  std::shared_ptr<eng::GUISkin> guiSkin;
  eng::Vector2 posicaoDoScroll;
  float deltaScroll = 0.0f;
  Textos* textos = nullptr;
  // The kept runs that hold a record, read as the menu opens.
  std::vector<ReplayStore::Entrada> melhores;
  // Why the last Watch could not play, shown in place of the list until dismissed.
  std::optional<TextosEnum> aviso;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 protected:
  void VincularAoAtivar() override;
  void DesenharMelhores();
  void DesenharAviso();
  void Assistir(const ReplayStore::Entrada& e);
};

}  // namespace game
