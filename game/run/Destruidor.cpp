/*
 * Sorts whatever enters the trigger by its tag: scenery is destroyed only when destruirCenario is
 * set, collectibles are switched off, and obstacles are handed to Desativar, whether the tag is on
 * the object or on its parent.
 */
#include "game/run/Destruidor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/run/Obstaculo.h"
#include "game/shared/Etiquetas.h"

namespace game {

void Destruidor::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* o = other.gameObject();
  if (!o || o->destroying()) return;
  if (o->CompareTag(Etiquetas::kCenario)) {
    if (destruirCenario) DestruirObjetos(o);
    return;
  }
  if (o->CompareTag(Etiquetas::kMoeda) || o->CompareTag(Etiquetas::kEsmeralda) ||
      o->CompareTag(Etiquetas::kCaixaSurpresa) || o->CompareTag(Etiquetas::kLatifa)) {
    o->SetActive(false);
    return;
  }
  if (o->CompareTag(Etiquetas::kObstaculo)) {
    obstaculo = o->GetComponent<Obstaculo>();
    if (obstaculo) obstaculo->Desativar();
    return;
  }
  // Other tags end here. A piece under a parent that is not an obstacle is left alone; only an
  // object without a parent is destroyed.
  eng::Transform* pai = o->transform()->parent();
  if (!pai) {
    DestruirObjetos(o);
  } else if (pai->gameObject()->CompareTag(Etiquetas::kObstaculo)) {
    obstaculo = pai->gameObject()->GetComponent<Obstaculo>();
    if (obstaculo) obstaculo->Desativar();
  }
}

void Destruidor::DestruirObjetos(eng::GameObject* go) {
  if (!go) return;
  eng::Transform* pai = go->transform()->parent();
  eng::Destroy(pai ? pai->gameObject() : go);
}

}  // namespace game
