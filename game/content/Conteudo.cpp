/*
 * Runs the content registrations a single time, however often it is called.
 */
#include "game/content/Conteudo.h"

#include "game/content/Camadas.h"
#include "game/content/CenaJogo.h"
#include "game/content/Coletaveis.h"
#include "game/content/Estagios.h"
#include "game/content/Garagem.h"
#include "game/content/ModelosTransportes.h"

namespace game {

void RegistrarConteudo() {
  static bool feito = false;
  if (feito) return;
  // Set before the work, so a nested call returns too.
  feito = true;
  Camadas::Registrar();
  Coletaveis::Registrar();
  Estagios::RegistrarVilarejo();
  Estagios::RegistrarDeserto();
  Estagios::RegistrarCaverna();
  Garagem::Registrar();
  ModelosTransportes::Registrar();
  // Last, because the scene needs the templates registered above.
  CenaJogo::Registrar();
}

}  // namespace game
