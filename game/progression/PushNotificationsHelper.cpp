/*
 * Clears the static gift fields together, back to no gift pending.
 */
#include "game/progression/PushNotificationsHelper.h"

namespace game {

void PushNotificationsHelper::ResetarBrinde() {
  quantidade = 0;
  tipoDeBrinde = TipoDeBrinde::NENHUM;
  mensagem.clear();
  temBrinde = false;
}

}  // namespace game
