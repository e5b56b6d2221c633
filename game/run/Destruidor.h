#pragma once
// The destroyer trails the character and returns whatever falls behind to its pool.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class Obstaculo;

class Destruidor : public eng::Behaviour {
 public:
  bool destruirCenario = false;
  eng::Ref<Obstaculo> obstaculo;

  void OnTriggerEnter(eng::Collider& other) override;
  // Destroys the object's parent when it has one, else the object.
  virtual void DestruirObjetos(eng::GameObject* go);
};

}  // namespace game
