#include "game/progression/GameInfo.h"

namespace game {

void GameInfo::Awake() {
  tipoAndroid = _tipoAndroid;
  // The console build is played with a gamepad only: screens draw no touch buttons.
  if (tipoAndroid == TipoAndroid::OUYA) utilizandoGamepad = true;
}

}  // namespace game
