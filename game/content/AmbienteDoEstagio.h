#pragma once
// The light and sky of the stage the character is running through: the village's blue,
// the desert's warm glow, the cave's dark. It eases toward the stage of the block under
// the character; in the cave it leaves the fog to the run controller's own fade and only
// dims the sun, so the cave reads dark while crystals and torches glow.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/run/TipoCenario.h"

namespace eng {
class Light;
class Camera;
}  // namespace eng

namespace game {

class GameManager;

class AmbienteDoEstagio : public eng::Behaviour {
 public:
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::Light> sol;
  float segundosDeTransicao = 2.0f;
  // While he stands for the menu the sun shines from behind the menu camera, so the faces it
  // sees are lit; when the run starts it swings to the run's light from the upper left.
  eng::Quaternion solDoMenu = eng::Quaternion::Euler(45, 320, 0);
  // The stage whose light and sky show before the character reaches any block (a run that
  // begins in the desert or the cave already looks like it).
  TipoCenario estagioInicial = TipoCenario::VILAREJO;

  struct Estilo {
    eng::Color ceu;
    eng::Color luz;
    float intensidade;
    eng::Color ambiente;
  };
  static Estilo EstiloDe(TipoCenario t);

  void Start() override;
  void Update() override;

  // The stage of the live block whose stretch of track holds `x`.
  TipoCenario EstagioEm(float x) const;

 private:
  Estilo atual_{};
  eng::Quaternion solDaPartida_;
};

}  // namespace game
