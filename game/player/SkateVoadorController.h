#pragma once
// The hoverboard: the quickest lane change, a low jump with no hover, floating low on an
// upward force and never climbing past the top of its jump.
#include "game/player/PlayerController.h"

namespace eng {
class Animation;
}

namespace game {

class SkateVoadorController : public PlayerController {
 public:
  static constexpr const char* kModelo = "Transportes/SkateVoador";
  static constexpr float kForca = 55.0f;
  static constexpr float kAlturaDaForca = 1.5f;
  static constexpr float kTeto = 4.5f;

  eng::Ref<eng::Animation> animacaoZando;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Animar() override;
  void Pular() override;
  bool PodePularAgora() override;
  void Morrer() override;  // the ride bursts where it was lost

 private:
  const eng::Prefab* modelo_ = nullptr;
};

}  // namespace game
