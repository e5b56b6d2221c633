#pragma once
// The flying carpet: floats low on an upward force and waves as it flies; a jump is allowed
// only while the ground is close below.
#include "game/player/PlayerController.h"

namespace eng {
class Animation;
class AudioSource;
}  // namespace eng

namespace game {

class TapeteVoadorController : public PlayerController {
 public:
  static constexpr const char* kModelo = "Transportes/TapeteVoador";
  static constexpr float kForca = 55.0f;
  static constexpr float kAlturaDaForca = 1.5f;

  eng::Ref<eng::Animation> animacaoZando;
  eng::Ref<eng::Animation> animacaoTapete;
  eng::Ref<eng::AudioSource> audioSrc;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Animar() override;
  void Pular() override;
  bool PodePularAgora() override;
  void Morrer() override;  // the ride bursts where it was lost
  // Enabling cuts a jump in progress; its gravity comes back with it, so a carpet paused
  // mid-jump does not stay hanging in the air.
  void SetControlavel(bool vl) override;

 private:
  const eng::Prefab* modelo_ = nullptr;
};

}  // namespace game
