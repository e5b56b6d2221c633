#pragma once
// The notice on screen when the profile cannot be saved (a read-only folder, a store that is
// a folder or a dangling link, a full disk): the player keeps playing, and knows that nothing
// of this session will be kept. Shown at start and again for a while after each scene load.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/localization/Idioma.h"

namespace eng {
class CanvasText;
class GameObject;
}  // namespace eng

namespace game {

class AvisoDoPerfil : public eng::Behaviour {
 public:
  // Creates the notice once for the process when the store will not save; no-op otherwise.
  static void MostrarSePreciso();
  // The notice's text in `idioma`, with the store's reason on a second line.
  static std::string Texto(Idioma idioma, const std::string& motivo);
  // What the notice says now (empty when hidden), for the report.
  static std::string Visivel();

  eng::Ref<eng::CanvasText> texto;
  eng::Ref<eng::GameObject> painel;
  void Update() override;

 private:
  double mostrarAte_ = 0;
  std::string cena_;
};

}  // namespace game
