/*
 * Sorts whatever enters its trigger by tag and either destroys it, switches it off or hands it to
 * its Obstaculo. Blocks are destroyed only when destruirCenario is set.
 */
#include "game/run/Destruidor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/run/Obstaculo.h"

namespace game {

void Destruidor::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* o = other.gameObject();
  if (!o || o->destroying()) return;
  if (o->CompareTag("Cenario")) {
    if (destruirCenario) DestruirObjetos(o);
    return;
  }
  // GameManager switches these same instances on again, so they must not be destroyed here.
  if (o->CompareTag("Moeda") || o->CompareTag("Esmeralda") || o->CompareTag("CaixaSurpresa") ||
      o->CompareTag("Latifa")) {
    o->SetActive(false);
    return;
  }
  if (o->CompareTag("Obstaculo")) {
    obstaculo = o->GetComponent<Obstaculo>();
    if (obstaculo) obstaculo->Desativar();
    return;
  }
  // An obstacle's collider may sit on a child, so the parent's tag decides; children of anything
  // else are left alone.
  eng::Transform* pai = o->transform()->parent();
  if (!pai) {
    DestruirObjetos(o);
  } else if (pai->gameObject()->CompareTag("Obstaculo")) {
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
