#pragma once
// The menu camera's idle drift: a slow wobble along its own axes while the menu is up, and a
// return to the recorded pose when the run takes the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace game {

class GameManager;

class CameraNoMenu : public eng::Behaviour {
 public:
  float wiggleRate = 5.0f;
  float wiggleMagnitude = 0.0005f;
  eng::Vector3 posicaoInicial;
  eng::Quaternion rotacaoInicial;
  float fovInicial = 60.0f;
  bool finalizou = false;
  eng::Ref<GameManager> gameManager;  // once its run starts the camera is handed back

  void Awake() override;
  void Update() override;

  // Puts the camera back where it was recorded and removes this component.
  virtual void Finalizar();

 private:
  eng::Camera* Cam() const;
};

}  // namespace game
