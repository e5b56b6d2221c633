#pragma once
// Starts a run from the idle scene until the main menu does it: touching or clicking the
// character, or Space. With --start-run, or after a retry, it starts one at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace game {

class GameManager;

class IniciarPartida : public eng::Behaviour {
 public:
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::Camera> cameraMenu;
  eng::Ref<eng::Transform> personagem;
  bool iniciarJa = false;

  void Awake() override;
  void Update() override;
  // Until the menu exists, the idle screen says how to start.
  void OnGUI() override;

  // Whether a touch at `tela` (pixels, y up) lands on the character seen by `cam`.
  static bool TocouNoPersonagem(const eng::Camera& cam, const eng::Vector3& pes, eng::Vector2 tela);
};

}  // namespace game
