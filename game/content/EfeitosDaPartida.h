#pragma once
// What the game scene adds around the run itself: the character's voice and footsteps, his
// shadow, the fans' sounds, the swipe tutorial, the latifas on the track, the frame-rate
// readout and the screen-size watcher. Called once from the scene builder.
namespace eng {
class GameObject;
class Material;
}  // namespace eng

namespace game {

class GameManager;

class EfeitosDaPartida {
 public:
  static void Montar(eng::GameObject* jogador, GameManager* gm, eng::GameObject* fanaticos);
  // The scrolling stripes of the revive's beam of light, in texture units per second.
  static constexpr float kRolagemDoRaio = 1.2f;
  static void DecorarRaioDeReviver(eng::GameObject& raio);
  // The revive's burst of light grows while it lasts.
  static void DecorarEsferaDeReviver(eng::GameObject& esfera);
};

}  // namespace game
