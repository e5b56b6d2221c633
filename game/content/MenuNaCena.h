#pragma once
// The main menu's objects in the game scene: the menu itself over the idle scene and the
// menu camera's drift.
namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class GameManager;

struct MenuNaCena {
  // Builds them inactive; the caller wakes the returned object after the run controller.
  static eng::GameObject* Construir(GameManager* gm, eng::Camera* cameraMenu);
};

}  // namespace game
