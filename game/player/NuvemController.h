#pragma once
// The magic cloud: floats above the track on an upward force, jumps quicker and higher from
// further above the ground, and leaves its glow behind when it is lost.
#include "game/player/PlayerController.h"

namespace eng {
class Animation;
class AudioSource;
}  // namespace eng

namespace game {

class NuvemController : public PlayerController {
 public:
  static constexpr const char* kModelo = "Transportes/Nuvem";
  static constexpr float kForca = 54.0f;
  static constexpr float kAlturaDaForca = 2.0f;

  eng::Ref<eng::GameObject> brilho;
  eng::Ref<eng::Animation> animacaoZando;
  eng::Ref<eng::AudioSource> audioSrc;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Animar() override;
  void Pular() override;
  bool PodePularAgora() override;
  void Morrer() override;

 private:
  const eng::Prefab* modelo_ = nullptr;
};

}  // namespace game
