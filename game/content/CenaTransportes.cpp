#include "game/content/CenaTransportes.h"

#include "engine/core/GameObject.h"
#include "game/run/LetreiroTransporte.h"

namespace game {

void CenaTransportes::Construir() {
  // Created active so the banner registers itself; it hides its object on its first frame.
  eng::GameObject* g = eng::GameObject::Create("LetreiroTransporte");
  g->AddComponent<LetreiroTransporte>();
}

}  // namespace game
