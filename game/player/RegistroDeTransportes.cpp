/*
 * Makes the rides available to PlayerStatus::SetPlayerController, which looks them up by these
 * exact strings. It has to run before a ride is mounted, since a name that is not registered
 * leaves the character on foot.
 */
#include "game/player/RegistroDeTransportes.h"

#include "engine/core/ComponentFactory.h"
#include "game/player/CameloController.h"
#include "game/player/KibeTunadoController.h"
#include "game/player/NuvemController.h"
#include "game/player/SkateVoadorController.h"
#include "game/player/TapeteVoadorController.h"

namespace game {

void RegistrarTransportes() {
  using eng::ComponentFactory;
  ComponentFactory::Register<CameloController>("CameloController");
  ComponentFactory::Register<KibeTunadoController>("KibeTunadoController");
  ComponentFactory::Register<NuvemController>("NuvemController");
  ComponentFactory::Register<SkateVoadorController>("SkateVoadorController");
  ComponentFactory::Register<TapeteVoadorController>("TapeteVoadorController");
}

}  // namespace game
